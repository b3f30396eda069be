#pragma once

#include <vector>

#include "terminal_run.h"

namespace orario::bench {

// Every cell of the emulated terminal at one moment.
struct ScreenSnapshot {
  int rows = 0;
  int columns = 0;
  std::vector<e2e::ScreenCell> cells;
};

ScreenSnapshot takeSnapshot(const e2e::TerminalRun& run, int rows, int columns);

// A terminal that nothing has written to yet: blanks in the default colours.
ScreenSnapshot blankScreen(int rows, int columns);

// The cells that look different: another character or other colours (of a
// blank, only the background counts).
long changedCells(const ScreenSnapshot& before, const ScreenSnapshot& after);

}  // namespace orario::bench
