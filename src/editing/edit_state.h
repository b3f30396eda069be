#pragma once

#include "base/int16.h"
#include "editing/edit_mode.h"
#include "model/timetable_model.h"

namespace orario {

// One handled press: how many came since the last query, where the last one
// landed, and what the screen showed there.
struct Press {
  int16 count = 0;
  int16 column = 0;
  int16 row = 0;
  int16 cellCharacter = 0;
  int16 cellAttribute = 0;
};

// The lesson picked up for a move: its course, its section-A slot, and the
// screen row and first column of its cell.
struct PickedLesson {
  int16 course = 0;
  Slot slot{};
  int16 row = 0;
  int16 column = 0;
};

// What the editing rules keep from one press to the next.
struct EditState {
  EditMode mode = EditMode::Idle;
  int16 selectedCourse = 0;
  PickedLesson pickedLesson;
};

}  // namespace orario
