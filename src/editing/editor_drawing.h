// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/edit_state.h"
#include "model/timetable_model.h"
#include "screen/text_screen.h"

namespace orario {

// The whole editor drawn from the timetable and the edit state: the course
// list with the hours left, both grids with their lessons, the free-cell
// marks (magenta where a teacher of the course is busy) and the blinking of
// the chosen course or the picked-up lesson, the menu, the status line once
// a press has come (with the choice in words after it, where row 25 is
// free), and blanks between them;
// over them the help box while it is shown, and a notice on row 25 while
// one stands. Whatever stood on the screen is drawn over, row 25 with what
// the dialogues left there (`EditState::dialogueRow`). It may be called at
// any time; it leaves the colours 15 on 0 and, without help or notice,
// what a fresh screen leaves: the cursor at row 23, column 1 (row 25,
// column 17 once the status line shows).
// A pass draws only the parts that changed (drawn_editor.h): whatever this
// draws in a course row or a grid cell, editor_regions.h draws the same for
// that part alone, and its look in drawn_editor.cpp holds every input of it.
void drawEditor(TextScreen& screen, const TimetableModel& model, const EditState& edit);

}  // namespace orario
