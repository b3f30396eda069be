// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "editing/edit_state.h"
#include "model/teacher_rules.h"
#include "model/timetable_model.h"
#include "screen/text_screen.h"

namespace orario {

// The parts of the editor that a pass draws again on their own, each over
// cells no other part writes, each exactly as drawEditor draws it.

// What a free section-A cell of the grid shows while a course is chosen or
// its lesson picked up, from the placements of its year (checked with the
// picked-up lesson's slot as `leaving`, which its move frees).
enum class FreeMark : std::uint8_t { none, free, twinTaken, teacherBusy };
FreeMark freeMark(const TimetableModel& model, const YearPlacements& placements, Slot slot);
std::optional<Slot> leavingSlot(const EditState& edit);
// The placements the marks of the chosen course's year are drawn from.
void checkMarkedYear(const TimetableModel& model, const EditState& edit, YearPlacements& placements);

// Course `course`'s row of the list, blinking while it is the one chosen.
void drawCourseListRow(TextScreen& screen, const TimetableModel& model, const EditState& edit, int course);
// One cell of a grid (three columns): blank in its frame's colour, its
// lesson, and in section A its free-cell mark `mark` (freeMark, when the
// marked course is of its year), or the picked-up lesson blinking when it
// stands there.
void drawGridCell(TextScreen& screen, const TimetableModel& model, const EditState& edit, Section section, Slot slot,
                  FreeMark mark);
// Row 25 while the status line shows, as drawEditor leaves it: the mode,
// then the choice in words where the row is free, else what the dialogues
// left there.
void drawStatusRow(TextScreen& screen, const TimetableModel& model, const EditState& edit);

}  // namespace orario
