// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "editing/edit_state.h"
#include "model/timetable_model.h"
#include "screen/text_screen.h"

namespace orario {

// The parts of the editor that a pass draws again on their own, each over
// cells no other part writes, each exactly as drawEditor draws it.

// What a free section-A cell of the grid shows while a course is chosen or
// its lesson picked up.
// `leaving`: the slot of the lesson picked up, which its move frees.
enum class FreeMark : std::uint8_t { none, free, twinTaken, teacherBusy };
FreeMark freeMark(const TimetableModel& model, int16 course, Slot slot, std::optional<Slot> leaving);
std::optional<Slot> leavingSlot(const EditState& edit);

// Course `course`'s row of the list, blinking while it is the one chosen.
void drawCourseListRow(TextScreen& screen, const TimetableModel& model, const EditState& edit, int course);
// One cell of a grid (three columns): blank in its frame's colour, its
// lesson, and in section A the free-cell mark when the marked course is of
// its year, or the picked-up lesson blinking when it stands there.
void drawGridCell(TextScreen& screen, const TimetableModel& model, const EditState& edit, Section section, Slot slot);
// Row 25 while the status line shows, as drawEditor leaves it: the mode,
// then the choice in words where the row is free, else what the dialogues
// left there.
void drawStatusRow(TextScreen& screen, const TimetableModel& model, const EditState& edit);

}  // namespace orario
