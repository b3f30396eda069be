// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "screen/console_device.h"

namespace orario {

// The console on the controlling terminal, drawn and read by the program
// itself through the terminal's terminfo entry. nullptr when the program has
// no terminal at all. A terminal that cannot show the grid (TERM=dumb, a
// name terminfo does not know) ends the program: ProgramEnd{1, why}.
// Destroying it leaves the terminal as it was found.
std::unique_ptr<ConsoleDevice> openTerminalConsole();

}  // namespace orario
