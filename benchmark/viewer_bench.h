#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "process_costs.h"

namespace orario::bench {

// A program the users already know, on a text file in a terminal of the
// given rows: its first screen at each of `starts` starts, five seconds idle, and `keys` times a line
// scrolled forward then back (Ctrl+E, Ctrl+Y in both less and vim).
ProgramFigures benchViewer(const std::string& name, const std::vector<std::string>& command, int rows, int starts,
                            int keys);

// The same program worked for the process costs: a line forward and back in
// turn; `quit` are the keys that end it.
CostDriver viewerCostDriver(const std::vector<std::string>& command, int rows, const std::string& quit);

}  // namespace orario::bench
