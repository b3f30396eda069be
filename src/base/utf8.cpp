// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/utf8.h"

namespace orario {

namespace {

// Decodes, checks, counts and encodes UTF-8. The functions that walk a text call
// decodeUtf8Character on its front and then drop the bytes taken, so the rules of what is well
// formed stand in one place. An incomplete result has length 0, so a caller must stop or step on
// by itself.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

DecodedCharacter decodeUtf8Character(std::string_view bytes) {
  using Status = DecodedCharacter::Status;
  if (bytes.empty()) return {Status::incomplete, 0, 0};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Status::complete, 1, lead};
  std::size_t length = 0;
  char32_t character = 0;
  char32_t smallest = 0;
  // 0xC0 and 0xC1 are left out: they could begin only overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  } else {
    return {Status::invalid, 1, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Status::incomplete, 0, 0};
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (!isContinuation(byte)) return {Status::invalid, 1, 0};
    character = (character << 6) | (byte & 0x3F);
    // Refused as soon as the bytes that show it are there.
    if (i == 1) {
      // Zeros stand in for the bytes still to come, which gives the lowest character this start
      // can reach. 0xE0 0x80 gives 0, below 0x800, so it is overlong; 0xED 0xA0 gives 0xD800, a
      // surrogate.
      const char32_t top = character << (6 * (length - 2));
      if (top < smallest || (top >= 0xD800 && top <= 0xDFFF) || top > 0x10FFFF) return {Status::invalid, 1, 0};
    }
  }
  return {Status::complete, length, character};
}

bool isWellFormedUtf8(std::string_view text) {
  while (!text.empty()) {
    const DecodedCharacter decoded = decodeUtf8Character(text);
    if (decoded.status != DecodedCharacter::Status::complete) return false;
    text.remove_prefix(decoded.length);
  }
  return true;
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  while (!utf8.empty()) {
    const DecodedCharacter decoded = decodeUtf8Character(utf8);
    // An incomplete tail also steps by 1, as its length of 0 would keep the loop here forever.
    utf8.remove_prefix(decoded.status == DecodedCharacter::Status::complete ? decoded.length : 1);
    ++count;
  }
  return count;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // The three bytes carry 4, 6 and 6 bits: U+20AC becomes 0xE2 0x82 0xAC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace orario
