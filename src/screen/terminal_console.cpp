#include "screen/terminal_console.h"

namespace orario {

// The terminal console is not written yet: the program runs without one.
std::unique_ptr<ConsoleDevice> openTerminalConsole() { return nullptr; }

}  // namespace orario
