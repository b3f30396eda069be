// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orario {

// The first character of some bytes, as far as they go.
struct DecodedCharacter {
  enum class Status : std::uint8_t { complete, incomplete, invalid };
  Status status = Status::invalid;
  std::size_t length = 0;  // bytes taken when complete, 1 when invalid
  char32_t character = 0;
};

// The program's one UTF-8 decoder. Overlong forms, surrogates and values
// past U+10FFFF are invalid; a byte that cannot begin or continue a
// character is invalid on its own, so what follows it still decodes.
DecodedCharacter decodeUtf8Character(std::string_view bytes);

// Whether the whole text is well-formed UTF-8.
bool isWellFormedUtf8(std::string_view text);

// The characters of a UTF-8 text, each one column on the screen; a byte
// that is no part of a well-formed character counts as one.
std::size_t characterCount(std::string_view utf8);

// Appends the UTF-8 form of a character.
void appendUtf8(std::string& out, char32_t character);

}  // namespace orario
