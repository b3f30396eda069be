// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "app/command_line.h"

namespace orario {

// What a command line other than the editor's comes to: the exit status and
// what goes to standard output and to standard error.
struct CommandOutcome {
  int status = 0;
  std::string output;
  std::string errors;
};

// What --xlsx says, with status 2, when standard output is a terminal.
inline constexpr const char* workbookOnTerminal =
    "orario: --xlsx non scrive sul terminale; usa: orario --xlsx [FILE] > orario.xlsx";

// --help, --version, a misuse, or an export of a timetable file read by the
// program's own reader, with the same failures and the same size limit as
// the editor. Touches no terminal: --xlsx only asks whether standard output
// is one.
CommandOutcome runCommand(const Command& command, std::string_view version);

// For the editor started on a directory: makes it the current directory,
// as `cd DIR` would. "" when done, else the line that says why not.
std::string enterStartDirectory(const Command& command);

// Writes the outcome out and returns the exit status: 1, with the failure on
// standard error, when standard output refuses the text (a full disk, say).
int finishCommand(const CommandOutcome& outcome);

}  // namespace orario
