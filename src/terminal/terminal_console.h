#pragma once

#include <memory>

#include "screen/console_device.h"

namespace orario {

// The console on the controlling terminal (ncursesw, alternate screen, xterm
// mouse reports). nullptr when the program has no terminal. Destroying it
// leaves the terminal as it was found.
std::unique_ptr<ConsoleDevice> openTerminalConsole();

}  // namespace orario
