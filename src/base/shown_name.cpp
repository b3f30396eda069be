// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/shown_name.h"

namespace orario {

namespace {

void showByte(std::string& out, unsigned char byte, ControlBytes form) {
  if (form == ControlBytes::Blanked) {
    out += ' ';
    return;
  }
  static constexpr char digits[] = "0123456789abcdef";
  out += "\\x";
  out += digits[byte >> 4];
  out += digits[byte & 0x0f];
}

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead >= 0xc2 && lead <= 0xdf) length = 2;
  if (lead >= 0xe0 && lead <= 0xef) length = 3;
  if (lead >= 0xf0 && lead <= 0xf4) length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
  }
  return length;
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
    const bool c1 = byte == 0xc2 && static_cast<unsigned char>(name[at + 1]) <= 0x9f;
    if (c1 && form == ControlBytes::Blanked) {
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
