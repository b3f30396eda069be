// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/timetable_install.h"
#include "files/timetable_file.h"
#include "screen/cp437.h"
#include "screen/layout.h"
#include "screen/memory_console.h"

namespace orario::testing {

// A program state over a scripted console, as a test needs it.
struct ConsoleFixture {
  explicit ConsoleFixture(bool mouse = true) : console(mouse), state(console) {}
  MemoryConsole console;
  AppState state;
};

inline TimetableModel makeModel(int years, int hours, const std::vector<Course>& courses) {
  TimetableModel model;
  resetModel(model, int16(years), int16(hours), int16(courses.size()));
  for (std::size_t i = 0; i < courses.size(); ++i) model.courses[i + 1] = courses[i];
  return model;
}

// The file format's worked example: two years of three hours, ITA (with
// its twin in 2ª B) and MAT, one lesson of ITA on Monday at the 1st hour.
inline TimetableModel workedExampleModel() {
  TimetableModel model = makeModel(2, 3, {{"ITA", 1, 2, 1, 14}, {"MAT", 2, 0, 3, 11}});
  model.timetable.set(1, 1, 1, 1, 1);
  model.timetable.set(2, 1, 1, 2, 1);
  return model;
}

// Installs a model as a load does, without a file: the console sized, the
// full screen drawn, the mode Idle.
inline void installModel(AppState& state, TimetableModel model) {
  if (!installTimetable(state, std::move(model))) throw std::logic_error("a test model too large for the screen");
}

// The characters of a run of cells, as text (code page 437 bytes).
inline std::string textAt(const TextScreen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(screen.readChar(row, c));
  return text;
}

// A row as UTF-8 text without its trailing blanks, each code shown as its
// code page 437 glyph: what a user reads there.
inline std::string shownText(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= screenColumns; ++column) {
    appendUtf8(text, unicodeFromCp437(static_cast<std::uint8_t>(screen.readChar(row, column))));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

inline int attributeAt(const TextScreen& screen, int row, int column) { return screen.readAttribute(row, column); }

// A column well inside the menu, for presses on its buttons.
constexpr int menuColumn = layout::menuFirstColumn + layout::menuWidth / 2;

}  // namespace orario::testing
