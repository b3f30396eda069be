#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "measured_run.h"
#include "process_costs.h"

namespace orario::bench {

e2e::RunOptions viewerRunOptions(int rows);

// A program the users already know, running on a text file in a terminal
// of the given rows, its figures written into `figures`: the first screen
// when it starts, then what the caller asks, in any order beside others.
class ViewerSession {
 public:
  ViewerSession(const std::vector<std::string>& command, int rows, ProgramFigures& figures);

  void idle();  // five seconds
  // A line scrolled forward, then back (Ctrl+E, Ctrl+Y in both less and vim).
  void scrollForwardAndBack();
  void finish();  // the peak memory

 private:
  ProgramFigures& figures_;
  MeasuredRun run_;
};

// The same program worked for the process costs: a line forward and back in
// turn; `quit` are the keys that end it.
CostDriver viewerCostDriver(const std::vector<std::string>& command, int rows, const std::string& quit);

}  // namespace orario::bench
