// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "base/int16.h"
#include "screen/text_screen.h"

namespace orario {

// The text of screen rows 1-25: 80 characters each, every code outside
// 32-126 as a blank, every line ended by CR LF.
std::string screenDumpText(const TextScreen& screen);

// What became of a dump: the file it went to, and 0 or the errno that kept
// it from being written there.
struct DumpOutcome {
  std::string fileName;
  int error = 0;
};

// Writes the screen to orarioN.txt in the current directory ("orario" being
// the prefix and N the dump number), and raises the number.
DumpOutcome writeScreenDump(const TextScreen& screen, const std::string& prefix, int16& number);

}  // namespace orario
