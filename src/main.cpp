#include <clocale>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "base/failure.h"
#include "app/program.h"
#include "screen/memory_console.h"
#include "terminal/terminal_console.h"

int main() {
  // The user's own locale: the terminal is read and drawn in its charset.
  std::setlocale(LC_CTYPE, "");
  orario::RunResult result;
  {
    std::unique_ptr<orario::ConsoleDevice> console;
    try {
      console = orario::openTerminalConsole();
    } catch (const orario::ProgramEnd& refused) {
      std::cerr << refused.message << '\n';
      return refused.status;
    }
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
