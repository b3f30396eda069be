// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/timetable_model.h"
#include "screen/layout.h"
#include "screen/text_screen.h"

namespace orario {

// The list's title, "Corso Ore", on row 1.
void drawCourseListTitle(TextScreen& screen);
// One course's row of the list, every cell of it from column 19 to the
// grids' frame: its name and hours left, or blanks when none are left.
void drawCourseRow(TextScreen& screen, const TimetableModel& model, int course);
// Both empty week grids; leaves foreground 3.
void drawGrids(TextScreen& screen, const TimetableModel& model);
// Every placed lesson of both sections; leaves 15 on 0.
void drawLessons(TextScreen& screen, const TimetableModel& model);
constexpr int frameColour(Section section) {
  return section == Section::A ? layout::frameColourA : layout::frameColourB;
}
// One cell of a grid as drawGrids then drawLessons leave it on
// `background`: blank in the frame's colour, then the name of `course`, the
// slot's lesson (nullptr when it holds none of a course, or lies past the
// days drawn). Inline: a pass draws every cell that changed through it.
inline void drawGridCell(TextScreen& screen, const TimetableModel& model, Section section, const Slot& slot,
                         const Course* course, int background) {
  const CellPosition at = cellPosition(model, section, slot);
  // A name of the field's width covers the blanks: they need not be written first.
  if (course == nullptr || course->name.size() < static_cast<std::size_t>(layout::nameWidth)) {
    screen.writeAt(at.row, at.column, frameColour(section), background, std::string_view("   ", layout::nameWidth));
  }
  if (course != nullptr) screen.writeAt(at.row, at.column, course->colour, background, course->name);
}
// The title banner and the four buttons; leaves 15 on 0 and the cursor at row 23, column 1.
void drawMenu(TextScreen& screen);

}  // namespace orario
