// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "base/cell_position.h"
#include "base/int16.h"
#include "editing/edit_history.h"
#include "editing/edit_mode.h"
#include "model/timetable_model.h"
#include "mouse/mouse.h"
#include "screen/screen_buffer.h"

namespace orario {

// The lesson picked up for a move: its course and its section-A slot.
struct PickedLesson {
  int16 course = 0;
  Slot slot{};
};

// A line said on row 25 until the next key or press: why a file command
// failed, or where a screen dump went. What it covers stays in the state
// (`DialogueRow`) and shows again once it goes.
struct Notice {
  std::string text;  // UTF-8; empty when no notice stands
  bool failure = false;
};

// Row 25 is the dialogues' row: what the prompts and the answers typed there
// leave past the status line stays, whatever the console height, until a
// later dialogue or a load writes over it. Kept here so that the editor
// draws the row from the state like every other.
using DialogueRow = std::array<Cell, screenColumns>;

// What the editing rules keep from one press to the next, and what the
// screen shows of them.
struct EditState {
  EditMode mode = EditMode::Idle;
  int16 selectedCourse = 0;
  PickedLesson pickedLesson;
  // Row 25 shows the mode from the first press on (or from a question
  // answered on that row); before it, whatever the first screen left there.
  bool statusShown = false;
  // What Ctrl-Z takes back and Ctrl-Y makes again.
  EditHistory history;
  // The help box over the grids, until the next key or press.
  bool helpShown = false;
  // A teacher's week in a box over the grids, until Esc or V: which
  // teacher (an index into model.teachers) and the first hour shown when
  // the day has more hours than the box has rows.
  bool weekShown = false;
  int16 weekTeacher = 0;
  int16 weekFirstHour = 1;
  Notice notice;
  DialogueRow dialogueRow{};
};

// The course chosen for placing, or the one of the lesson picked up; 0
// when nothing is chosen: whose year the marks show.
inline int16 chosenCourse(const EditState& edit) {
  switch (edit.mode) {
    case EditMode::Insert: return edit.selectedCourse;
    case EditMode::Move: return edit.pickedLesson.course;
    case EditMode::Idle: break;
  }
  return 0;
}

// Nothing selected and nothing picked up; the status line and the history
// stay as they are.
inline void dropSelection(EditState& edit) {
  edit.mode = EditMode::Idle;
  edit.selectedCourse = 0;
  edit.pickedLesson = PickedLesson{};
}

}  // namespace orario
