// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orario {

// The user's locale as the C library has it (the console calls
// setlocale(LC_CTYPE, "") and never forces one).
bool localeIsUtf8();

// A character's bytes in the locale's charset; empty when it has none.
std::string inLocaleCharset(char32_t character);

}  // namespace orario
