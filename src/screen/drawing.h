// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/timetable_model.h"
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
// One cell of a grid as drawGrids then drawLessons leave it on
// `background`: blank in the frame's colour, then the name of `course`, the
// slot's lesson (nullptr when it holds none of a course, or lies past the
// days drawn).
void drawGridCell(TextScreen& screen, const TimetableModel& model, Section section, const Slot& slot,
                  const Course* course, int background);
// The title banner and the four buttons; leaves 15 on 0 and the cursor at row 23, column 1.
void drawMenu(TextScreen& screen);

}  // namespace orario
