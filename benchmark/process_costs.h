#pragma once

#include <functional>
#include <string>
#include <vector>

#include "figures.h"
#include "terminal_run.h"

namespace orario::bench {

// How a program is worked for the count: `input(run, i)` makes the i-th
// input and waits for its answer; `end` ends the program.
struct CostDriver {
  std::vector<std::string> command;
  e2e::RunOptions options;
  std::function<void(e2e::TerminalRun&, int)> input;
  std::function<void(e2e::TerminalRun&)> end;
};

ProcessCosts measureCosts(const CostDriver& driver, int inputs);

}  // namespace orario::bench
