// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "app/program.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "test_support.h"

namespace orario::testing {

// A running editor on a model given in code: the first screen drawn, the
// mouse ready, every press handled by a real pass of the main loop.
struct EditorFixture : ConsoleFixture {
  explicit EditorFixture(TimetableModel model) {
    installModel(state, std::move(model));
    mouseReset(state.mouse);
    mouseShow(state.mouse);
  }

  void press(int column, int row) {
    console.queuePress(column, row);
    runPass(state);
  }
  void key(std::string text) {
    console.queueKey(std::move(text));
    runPass(state);
  }
  void pressCourse(int course) { press(layout::courseNameColumn, layout::courseRow(course)); }
  void pressCell(int year, int day, int hour, int offset = 0) {
    press(cellColumn(Section::A, day) + offset, cellPosition(state.model, Section::A, Slot{int16(year), 1, int16(hour)}).row);
  }
  void pressButton(const layout::Button& button) { press(menuColumn, button.labelRow()); }
  void pressDelete() { pressButton(layout::deleteButton); }
  void pressAbandon() { pressButton(layout::abandonButton); }

  std::string cellText(Section section, int year, int day, int hour) const {
    return textAt(state.screen, cellPosition(state.model, Section::A, Slot{int16(year), 1, int16(hour)}).row, cellColumn(section, day), layout::nameWidth);
  }
  int cellAttribute(Section section, int year, int day, int hour) const {
    return state.screen.readAttribute(cellPosition(state.model, Section::A, Slot{int16(year), 1, int16(hour)}).row, cellColumn(section, day));
  }
  int16 lesson(Section section, int year, int day, int hour) const {
    return courseAt(state.model, Slot{int16(year), int16(day), int16(hour)}, section);
  }
  std::string statusText() const {
    return textAt(state.screen, layout::statusRow, layout::statusColumn, layout::statusWidth);
  }
};

// A free cell's mark as the screen shows it.
inline const std::string greenMark = "\xDB\xDB\xDB";

// A school of three years of five hours; sections share years in every way.
inline TimetableModel sharedYearsSchool() {
  return makeModel(3, 5,
                   {
                       {"ITA", 1, 1, 6, 14},  // 1: twin in the same year
                       {"MAT", 1, 0, 5, 11},  // 2: no section B
                       {"ING", 2, 1, 3, 10},  // 3: twin in an earlier year
                       {"FR", 3, 3, 1, 13},   // 4: two letters, one hour
                       {"REL", 1, 0, 0, 6},   // 5: no hours left
                       {"SC", 1, 2, 2, 2},    // 6: twin in a later year
                       {"T", 3, 0, 2, 28},    // 7: one letter, a blinking colour
                   });
}

}  // namespace orario::testing
