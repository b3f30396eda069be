// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/layout.h"

#include <algorithm>

namespace orario {

layout::StatusField layout::statusField(std::string_view label) {
  StatusField field;
  field.text.fill(' ');
  const std::size_t width = field.text.size();
  const std::size_t shown = std::min(label.size(), width);
  // An odd blank goes to the right: "Nullo" gets 5 before it and 6 after. A label over the width
  // is cut at its end.
  std::copy_n(label.begin(), shown, field.text.begin() + static_cast<std::ptrdiff_t>((width - shown) / 2));
  return field;
}

std::string nameField(const std::string& name) {
  std::string field = name.substr(0, layout::nameWidth);
  field.resize(layout::nameWidth, ' ');
  return field;
}

int gridLastRow(const TimetableModel& model) { return blockRows(model) * model.yearCount + 1; }

// The course list must fit as well as the grids: 25 rows hold at most 24 courses, 50 at most 49.
int consoleRowsFor(const TimetableModel& model) {
  const int gridRows = gridLastRow(model);
  const int listRows = layout::courseRow(model.courseCount);
  for (const int rows : {layout::shortConsoleRows, layout::tallConsoleRows}) {
    if (gridRows <= rows && listRows <= rows) return rows;
  }
  return 0;
}

SlotAtPress slotFromScreen(const TimetableModel& model, CellPosition press) {
  const int row = press.row;
  const int column = press.column;
  // C++ division truncates toward zero and the remainder takes the sign of
  // the dividend, which is exactly the rule the grid is laid out by.
  SlotAtPress result{true, {}};
  const int t = row - layout::gridPressFirstRow;
  // With 6 hours a block has 8 rows: row 11 gives t = 8, so year 2, hour 1. Rows 9 and 10, the
  // frame lines between, give hours 7 and 8 and are refused.
  const int year = t / blockRows(model) + 1;
  const int hour = t % blockRows(model) + 1;
  if (hour > model.hourCount || year > model.yearCount) result.valid = false;
  const int u = (column - layout::gridPressFirstColumn) % layout::dayPitch + 1;
  int day = 0;
  if (u <= layout::nameWidth) {
    day = (column - frameColumn(Section::A)) / layout::dayPitch + 1;
  } else {
    result.valid = false;
  }
  // Row 2, the first top frame line, gives t = -1 and so hour 0.
  if (hour <= 0) result.valid = false;
  // Filled in even when not valid, with day 0 on a frame column, so valid has to be read first.
  result.slot = Slot{int16(year), int16(day), int16(hour)};
  return result;
}

}  // namespace orario
