// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "terminal/input_parser.h"

namespace orario {

// The keys the program knows by the strings the terminal's terminfo entry
// gives for them (kcuu1, khome, kf1, kbs, kent, ...). `string` answers a
// capability name with its string, nullptr when the entry has none.
std::vector<KeyString> terminalKeyStrings(const std::function<const char*(const char*)>& string);

}  // namespace orario
