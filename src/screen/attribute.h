// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orario {

// The attribute byte of a console cell: bit 7 blink, bits 4-6 background,
// bits 0-3 foreground.
struct Attribute {
  static constexpr std::uint8_t make(int foreground, int background) {
    const bool blink = foreground >= 16;
    return static_cast<std::uint8_t>((blink ? 0x80 : 0) | ((background & 7) << 4) | (foreground & 15));
  }
  static constexpr int foreground(std::uint8_t a) { return a & 15; }
  static constexpr int background(std::uint8_t a) { return (a >> 4) & 7; }
  static constexpr bool blinks(std::uint8_t a) { return (a & 0x80) != 0; }
};

namespace colour {
constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, lightGrey = 7;
constexpr int darkGrey = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11, lightRed = 12;
constexpr int lightMagenta = 13, yellow = 14, white = 15;
constexpr int blinking = 16;  // added to a foreground
}  // namespace colour

}  // namespace orario
