#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <memory>

#include "app/program.h"
#include "screen/memory_console.h"
#include "terminal/terminal_console.h"

int main() {
  // A write past the file-size limit (ulimit -f) then fails like a full disk
  // and is answered as one, instead of killing the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  orario::RunResult result;
  {
    std::unique_ptr<orario::ConsoleDevice> console = orario::openTerminalConsole();
    // Without a terminal the program still runs, on a console nobody sees and
    // with no mouse: it stops at start-up and says why on standard error.
    if (!console) console = std::make_unique<orario::MemoryConsole>(false, false);
    orario::AppState state(*console);
    try {
      result = orario::runProgram(state);
    } catch (const std::exception& e) {
      // Nothing the program knows of: the terminal is still put back first.
      result = {1, std::string("Internal error: ") + e.what()};
    }
  }  // the terminal is restored here
  if (!result.message.empty()) std::cerr << result.message << '\n';
  return result.status;
}
