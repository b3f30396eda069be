// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "editing/edit_state.h"
#include "model/teacher_rules.h"
#include "model/timetable_model.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/text_screen.h"

namespace orario {

// The parts of the editor that a pass draws again on their own, each over
// cells no other part writes, each exactly as drawEditor draws it.

// What a free section-A cell of the grid shows while a course is chosen or
// its lesson picked up, from the placements of its year (checked with the
// picked-up lesson's slot as `leaving`, which its move frees).
enum class FreeMark : std::uint8_t { none, free, twinTaken, teacherBusy };
// Where the cell itself is taken, or lies past the days: what it shows.
FreeMark freeMarkOfTakenCell(const TimetableModel& model, const YearPlacements& placements, Slot slot);
// Inline: asked of every free cell of the marked year on a pass that looks at it.
inline FreeMark freeMark(const TimetableModel& model, const YearPlacements& placements, Slot slot) {
  // As a press there would be answered, for a lesson new or moved.
  switch (placements.at(slot.day, slot.hour).bar) {
    case PlacementBar::none: return FreeMark::free;
    case PlacementBar::twinTaken: return FreeMark::twinTaken;
    case PlacementBar::teacherElsewhere:
    case PlacementBar::teacherUnavailable: return FreeMark::teacherBusy;
    case PlacementBar::cellTaken:
    case PlacementBar::notItsSlot: break;
  }
  return freeMarkOfTakenCell(model, placements, slot);
}
std::optional<Slot> leavingSlot(const EditState& edit);
// The placements the marks of the chosen course's year are drawn from.
void checkMarkedYear(const TimetableModel& model, const EditState& edit, YearPlacements& placements);

// Course `course`'s row of the list, blinking while it is the one chosen.
void drawCourseListRow(TextScreen& screen, const TimetableModel& model, const EditState& edit, int course);
// What a cell of a grid shows: the course of its lesson (0 for none, and
// none past the days drawn); in section A the picked-up lesson's course
// when it blinks there, or the free-cell mark (freeMark, when the marked
// course is of its year).
struct GridCellLook {
  int16 shown = 0;
  int16 blinking = 0;
  FreeMark mark = FreeMark::none;
};
// A free cell's mark in its colour: red for the twin first, then magenta
// for a teacher, else green.
inline int markColour(FreeMark mark) {
  switch (mark) {
    case FreeMark::twinTaken: return layout::twinTakenMarkColour;
    case FreeMark::teacherBusy: return layout::teacherBusyMarkColour;
    case FreeMark::free:
    case FreeMark::none: break;
  }
  return layout::freeMarkColour;
}
// The picked-up lesson's course blinking over its section-A cell.
void drawBlinkingCell(TextScreen& screen, const TimetableModel& model, Slot slot, int16 course);
// One cell of a grid (three columns) as it looks: blank in its frame's
// colour and the name of its lesson, its mark, or the lesson blinking.
// Inline: a pass draws every cell that changed through it.
inline void drawGridCell(TextScreen& screen, const TimetableModel& model, Section section, Slot slot,
                         GridCellLook look) {
  // The blinking name and the mark cover all three columns: what lies under them need not be drawn.
  if (look.blinking != 0) {
    drawBlinkingCell(screen, model, slot, look.blinking);
  } else if (look.mark != FreeMark::none) {
    const CellPosition at = cellPosition(model, Section::A, slot);
    screen.writeAt(at.row, at.column, markColour(look.mark), layout::restingBackground, layout::freeCellMark);
  } else {
    drawGridCell(screen, model, section, slot, findCourse(model, look.shown), layout::restingBackground);
  }
}
// Row 25 while the status line shows, as drawEditor leaves it: the mode,
// then the choice in words where the row is free, else what the dialogues
// left there.
void drawStatusRow(TextScreen& screen, const TimetableModel& model, const EditState& edit);

}  // namespace orario
