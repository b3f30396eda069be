// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orario {

enum class CommandAction {
  Edit,     // no argument, FILE or DIR: the full-screen editor
  Help,     // --help
  Version,  // --version
  Html,     // --html [FILE]
  Csv,      // --csv [FILE]
  Xlsx,     // --xlsx [FILE]
  Verify,   // --verifica [FILE]
  Misuse,   // anything else: the usage on standard error, status 2
};

struct Command {
  CommandAction action = CommandAction::Edit;
  std::string fileName;   // the timetable the editor starts on or an export reads
  std::string problem;    // for Misuse: what was wrong, one line
  std::string directory = "";  // for Edit: where it starts, as after cd; "" for here
  std::string heading = "";    // for Html and Xlsx: --intestazione TEXT, atop every page
  bool operator==(const Command&) const = default;
};

// The arguments after the program's name. The editor and an export without
// FILE read CORSI.INP in the current directory; a single argument that is
// no option is the editor's FILE or DIR, told apart by what the file system
// holds under that name.
Command parseCommandLine(const std::vector<std::string_view>& arguments);

// The short Italian usage that --help prints.
std::string usageText();

}  // namespace orario
