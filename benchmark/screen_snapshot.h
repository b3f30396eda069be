// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "terminal_run.h"

namespace orario::bench {

// Every cell of the emulated terminal at one moment, a full block that does
// not blink taken as the blank on its colour that looks the same.
struct ScreenSnapshot {
  int rows = 0;
  int columns = 0;
  std::vector<e2e::ScreenCell> cells;
};

// A full block that does not blink as the blank on its colour; any other cell as it is.
inline e2e::ScreenCell asShown(e2e::ScreenCell cell) {
  if (cell.text == "\u2588" && !cell.blink && !cell.reverse && cell.foreground >= 0) {
    cell.text = " ";
    cell.background = cell.foreground;
  }
  return cell;
}

ScreenSnapshot takeSnapshot(const e2e::TerminalRun& run, int rows, int columns);

// A terminal that nothing has written to yet: blanks in the default colours.
ScreenSnapshot blankScreen(int rows, int columns);

// The cells that look different: another character or other colours (of a
// blank, only the background counts).
long changedCells(const ScreenSnapshot& before, const ScreenSnapshot& after);

}  // namespace orario::bench
