#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "figures.h"
#include "file_rates.h"

namespace orario::bench {

// One terminal size and timetable: the editor, and less and vim on a text
// file of the same size.
struct ScenarioFigures {
  std::string title;
  ProgramFigures editor;
  ProgramFigures less;
  ProgramFigures vim;
};

void printReport(std::ostream& out, const std::string& machine, const std::vector<ScenarioFigures>& scenarios,
                 const FileRates& rates);

}  // namespace orario::bench
