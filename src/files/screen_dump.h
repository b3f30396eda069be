#pragma once

#include <string>

#include "app/app_state.h"

namespace orario {

// The text of screen rows 1-25: 80 characters each, every code outside
// 32-126 as a blank, every line ended by CR LF.
std::string screenDumpText(const TextScreen& screen);

// Writes the screen to orarioN.txt in the current directory, N being the
// next dump number.
void writeScreenDump(AppState& state);

}  // namespace orario
