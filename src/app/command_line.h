#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orario {

enum class CommandAction {
  Edit,     // no argument: the full-screen editor
  Help,     // --help
  Version,  // --version
  Html,     // --html [FILE]
  Csv,      // --csv [FILE]
  Misuse,   // anything else: the usage on standard error, status 2
};

struct Command {
  CommandAction action = CommandAction::Edit;
  std::string fileName;  // the timetable an export reads
  std::string problem;   // for Misuse: what was wrong, one line
  bool operator==(const Command&) const = default;
};

// The arguments after the program's name. An export without FILE reads
// CORSI.INP in the current directory, as the editor does.
Command parseCommandLine(const std::vector<std::string_view>& arguments);

// The short Italian usage that --help prints.
std::string usageText();

}  // namespace orario
