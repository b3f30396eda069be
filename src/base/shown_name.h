// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orario {

// How a control byte of a name is shown.
enum class ControlBytes {
  Escaped,  // "\x1b": standard error and the error report
  Blanked,  // a blank, as the screen dump makes it: row 25
};

// A name (of a file, a folder, an argument, a terminal) as the program
// writes it for a person to read: the C0 controls, DEL and the C1 controls
// (U+0080 to U+009F in UTF-8, or a lone byte 0x80 to 0x9F, which an 8-bit
// terminal takes as one) never reach a terminal raw, so a hostile name
// cannot set a window's title or clear the screen. Everything else,
// accented letters included, is kept as it is.
std::string shownName(std::string_view name, ControlBytes form = ControlBytes::Escaped);

}  // namespace orario
