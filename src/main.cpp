// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/command_run.h"
#include "base/failure.h"
#include "base/shown_name.h"
#include "app/program.h"
#include "screen/memory_console.h"
#include "terminal/terminal_console.h"

namespace {

// A line on standard error. Through stdio, not iostreams: the streams'
// set-up would cost every start its time.
void sayOnStandardError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  // The user's own locale: the terminal is read and drawn in its charset.
  std::setlocale(LC_CTYPE, "");
  // A write past the file-size limit (ulimit -f) then fails like a full disk
  // and is answered as one, instead of killing the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  // argc is 0 for a program started with an empty argument list (older kernels allow it).
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const orario::Command command = orario::parseCommandLine(arguments);
  // Help, version, the exports and a misuse never open the terminal.
  if (command.action != orario::CommandAction::Edit) {
    return orario::finishCommand(orario::runCommand(command, ORARIO_VERSION));
  }

  // The editor on a directory starts in it, as after cd: the names typed at
  // the prompts and the recovery file are then there too.
  if (const std::string refused = orario::enterStartDirectory(command); !refused.empty()) {
    sayOnStandardError(refused);
    return 1;
  }

  orario::RunResult result;
  {
    std::unique_ptr<orario::ConsoleDevice> console;
    try {
      console = orario::openTerminalConsole();
    } catch (const orario::ProgramEnd& refused) {
      // A terminal refused says why; a signal at the very start has nothing to say.
      if (!refused.message.empty()) sayOnStandardError(refused.message);
      return refused.status;
    }
    // Without a terminal the program still runs, on a console nobody sees and
    // with no mouse: it stops at start-up and says why on standard error.
    if (!console) console = std::make_unique<orario::MemoryConsole>(false, false);
    orario::AppState state(*console);
    state.startTimetable = command.fileName;
    state.startFolder = command.directory;
    try {
      result = orario::runProgram(state);
    } catch (const std::exception& e) {
      // Nothing the program knows of: the terminal is still put back first.
      result = {1, "Internal error: " + orario::shownName(e.what())};
    }
  }  // the terminal is restored here
  if (!result.message.empty()) sayOnStandardError(result.message);
  if (!result.explanation.empty()) sayOnStandardError(result.explanation);
  if (!result.recovery.empty()) sayOnStandardError(result.recovery);
  return result.status;
}
