#pragma once

#include <string>
#include <vector>

#include "app/app_state.h"
#include "files/timetable_file.h"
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

// Installs a model as a load does, without a file: model, last grid row, console size.
inline void installModel(AppState& state, TimetableModel model) {
  state.model = std::move(model);
  state.gridLastRow = int16(gridLastRowOf(state.model));
  state.screen.setSize(80, consoleRowsFor(state.model));
}

// The characters of a run of cells, as text (code page 437 bytes).
inline std::string textAt(const TextScreen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(screen.readChar(row, c));
  return text;
}

inline int attributeAt(const TextScreen& screen, int row, int column) { return screen.readAttribute(row, column); }

}  // namespace orario::testing
