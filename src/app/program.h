// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "app/app_state.h"

namespace orario {

// How a run ended: the exit status and, for an abnormal end, the text that
// was on the screen (repeated on standard error once the terminal is back).
struct RunResult {
  int status = 0;
  std::string message;
  // A line in Italian that says what went wrong without the program's
  // insides: which line of which file, and what it must hold.
  std::string explanation = "";
  // Where the unsaved work went, or the report and the Italian line of why
  // it could not be kept: said last, after the end it followed.
  std::string recovery = "";
};

// Start-up: the dump numbering, the placeholder model, the timetable to
// start on (CORSI.INP unless the command line named one), the first
// screen, the mouse. Ends the program (by throwing) when the timetable is
// too large to show or no mouse answers.
void startUp(AppState& state);
// One pass of the main loop: shows the screen, waits for input, then takes
// the presses and one key and handles them.
void runPass(AppState& state);
// The whole program on one console: start-up, the loop, and every way out.
// An end by a signal or by the terminal going away first writes unsaved
// changes to a recovery file, and `recovery` says where.
RunResult runProgram(AppState& state);

// "S" after a save, or Esc with nothing to lose or after a yes: light
// grey, a clear screen, status 0.
[[noreturn]] void endProgram(AppState& state);

}  // namespace orario
