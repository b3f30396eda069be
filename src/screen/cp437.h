// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/utf8.h"

namespace orario {

// The Unicode glyph of each code page 437 code, including the picture
// glyphs of codes 1-31 and 127 (code 0 shows as a blank).
char32_t unicodeFromCp437(std::uint8_t code);

// The code page 437 code whose glyph is exactly this Unicode character, or
// nothing when no code shows it (a look-alike does not count).
std::optional<std::uint8_t> cp437Showing(char32_t character);

// The code page 437 code that shows a Unicode character, or the nearest one
// (an accented capital without its accent, say); '?' when there is none.
std::uint8_t cp437FromUnicode(char32_t character);

// Decodes the first UTF-8 character of text; a malformed byte gives U+FFFD.
// `length` receives the number of bytes taken (at least 1 for non-empty text).
char32_t decodeUtf8(std::string_view text, std::size_t& length);

// A UTF-8 text of the program's own as the screen's code page 437 bytes,
// each character by cp437FromUnicode: the Italian texts drawn on the screen
// are written in UTF-8 like every other text of the program.
std::string cp437Text(std::string_view utf8);

// Code page 437 text, a course name as the file holds it, as UTF-8.
std::string utf8FromCp437(std::string_view cp437);

}  // namespace orario
