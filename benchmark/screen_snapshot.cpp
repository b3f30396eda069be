// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_snapshot.h"

#include <algorithm>

namespace orario::bench {

namespace {

// A no-break space shows the same as a plain one, so a program that writes either gives an equal
// cell.
bool blank(const e2e::ScreenCell& c) { return c.text == " " || c.text == "\u00A0"; }

// Looks the same: of two blanks only the background shows.
bool sameCell(const e2e::ScreenCell& a, const e2e::ScreenCell& b) {
  if (blank(a) && blank(b)) return a.background == b.background;
  return a.text == b.text && a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.blink == b.blink;
}

}  // namespace

// The cells lie row by row while the terminal counts from 1: at 80 columns, row 2, column 1 is
// cells[80].
ScreenSnapshot takeSnapshot(const e2e::TerminalRun& run, int rows, int columns) {
  ScreenSnapshot snapshot{rows, columns, {}};
  snapshot.cells.reserve(static_cast<std::size_t>(rows * columns));
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      // Stored as shown, so that sameCell finds a full block in colour 4 equal to a blank on
      // background 4.
      snapshot.cells.push_back(asShown(run.cell(row, column)));
    }
  }
  return snapshot;
}

ScreenSnapshot blankScreen(int rows, int columns) {
  e2e::ScreenCell blank;
  blank.text = " ";
  return ScreenSnapshot{rows, columns, std::vector<e2e::ScreenCell>(static_cast<std::size_t>(rows * columns), blank)};
}

// Cells are paired by index, which means the same place only when both snapshots have the same
// number of columns. Cells that only one of them has count as changed: 80 x 25 against 80 x 50
// starts at 2000.
long changedCells(const ScreenSnapshot& before, const ScreenSnapshot& after) {
  const std::size_t shared = std::min(before.cells.size(), after.cells.size());
  long changed = static_cast<long>(std::max(before.cells.size(), after.cells.size()) - shared);
  for (std::size_t i = 0; i < shared; ++i) changed += !sameCell(before.cells[i], after.cells[i]);
  return changed;
}

}  // namespace orario::bench
