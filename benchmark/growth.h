// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orario::bench {

// One timetable of the growth series (orario_press_bench --growth run under
// callgrind): per press, the instructions and bytes of a round's presses
// and of presses that change nothing.
struct GrowthRow {
  std::string timetable;  // years x lessons / courses / rows
  int rows = 0;
  long presses = 0;
  double bytesEach = 0;
  long nothingBytes = 0;  // all the presses that change nothing together
  long firstScreenBytes = 0;
  double instructionsEach = 0;
  double nothingInstructionsEach = 0;
};

// Runs the series in `scratch`; empty where valgrind cannot be run.
std::vector<GrowthRow> measureGrowth(const std::string& scratch, int rounds);

void printGrowth(std::ostream& out, const std::vector<GrowthRow>& rows);

}  // namespace orario::bench
