// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/shown_name.h"

#include "base/utf8.h"

namespace orario {

namespace {

// Rewrites a name so that control characters come out as hex escapes or blanks. shownName sorts
// what stands at each position into ASCII control, plain ASCII, stray byte or whole UTF-8
// sequence, and steps past it; showByte writes the replacements.
void showByte(std::string& out, unsigned char byte, ControlBytes form) {
  if (form == ControlBytes::Blanked) {
    out += ' ';
    return;
  }
  static constexpr char digits[] = "0123456789abcdef";
  out += "\\x";
  // High half first: 0x1b gives the digits 1 and b.
  out += digits[byte >> 4];
  out += digits[byte & 0x0f];
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const DecodedCharacter decoded = decodeUtf8Character(text.substr(at));
  return decoded.status == DecodedCharacter::Status::complete ? decoded.length : 0;
}

}  // namespace

std::string shownName(std::string_view name, ControlBytes form) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x20 || byte == 0x7f) {
      showByte(out, byte, form);
      ++at;
      continue;
    }
    if (byte < 0x80) {
      out += name[at++];
      continue;
    }
    const std::size_t length = sequenceLength(name, at);
    if (length == 0) {
      // Not UTF-8: only the bytes an 8-bit terminal obeys are shown escaped.
      if (byte <= 0x9f) {
        showByte(out, byte, form);
      } else {
        out += name[at];
      }
      ++at;
      continue;
    }
    // U+0080 to U+009F are encoded as 0xC2 and then 0x80 to 0x9F. Reading at + 1 stays in bounds,
    // since a sequence led by 0xC2 and found complete has two bytes.
    const bool c1 = byte == 0xc2 && static_cast<unsigned char>(name[at + 1]) <= 0x9f;
    if (c1 && form == ControlBytes::Blanked) {
      // One blank for the one character, though it took two bytes; the escaped form shows both.
      out += ' ';
    } else if (c1) {
      showByte(out, byte, form);
      showByte(out, static_cast<unsigned char>(name[at + 1]), form);
    } else {
      out.append(name.substr(at, length));
    }
    at += length;
  }
  return out;
}

}  // namespace orario
