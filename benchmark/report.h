// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "figures.h"

namespace orario::bench {

// One terminal size and timetable: the editor, the stand-in that only
// polls, reads and writes the editor's bytes, and less and vim on a text
// file of the same size.
struct ScenarioFigures {
  std::string title;
  std::string searchPattern;  // vim's
  ProgramFigures editor;
  ProgramFigures standIn;
  ProgramFigures less;
  ProgramFigures vim;
  // The null subject's presses: its answer already waiting (the reader's
  // own cost), and answered through the pseudo-terminal.
  ProgramFigures readerAlone;
  ProgramFigures roundTrip;
};

void printReport(std::ostream& out, const std::string& machine, const std::vector<ScenarioFigures>& scenarios);

}  // namespace orario::bench
