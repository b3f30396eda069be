// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "measured_run.h"

namespace orario::bench {

e2e::RunOptions viewerRunOptions(int rows);

// A program the users already know, running on a text file in a terminal
// of the given rows, its figures written into `figures`: the first screen
// when it starts, then what the caller asks, in any order beside others.
class ViewerSession {
 public:
  ViewerSession(const std::vector<std::string>& command, int rows, ProgramFigures& figures);

  // vim: a search for `pattern`, its matches not yet highlighted (-u NONE
  // leaves hlsearch off).
  void search(const std::string& pattern);
  // vim: ":set hlsearch!" typed, then its Enter timed: every match on the
  // screen changes its colours.
  void toggleSearchHighlight();
  // vim: ":w" typed, then its Enter timed: the file written back.
  void writeFile();

 private:
  ProgramFigures& figures_;
  MeasuredRun run_;
};

}  // namespace orario::bench
