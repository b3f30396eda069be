#pragma once

#include <string>

#include "base/int16.h"
#include "screen/text_screen.h"

namespace orario {

// The text of screen rows 1-25: 80 characters each, every code outside
// 32-126 as a blank, every line ended by CR LF.
std::string screenDumpText(const TextScreen& screen);

// Writes the screen to orarioN.txt in the current directory ("orario" being
// the prefix and N the dump number), and raises the number.
void writeScreenDump(TextScreen& screen, const std::string& prefix, int16& number);

}  // namespace orario
