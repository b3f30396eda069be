#pragma once

#include <cstdint>
#include <string>

#include "app/edit_mode.h"
#include "model/timetable_model.h"
#include "mouse/mouse.h"
#include "screen/console_device.h"
#include "screen/text_screen.h"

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

// Everything the program knows, for the whole run. Created in main (or by a
// test) over a console and passed by reference to every operation.
struct AppState {
  explicit AppState(ConsoleDevice& device) : screen(device), mouse{device.mouseDriver()} {}

  TextScreen screen;
  Mouse mouse;
  TimetableModel model;
  int16 gridLastRow = 0;
  EditMode mode = EditMode::Idle;
  int16 selectedCourse = 0;
  PickedLesson pickedLesson;
  int16 dumpNumber = 1;
  std::string dumpPrefix = "orario";
};

}  // namespace orario
