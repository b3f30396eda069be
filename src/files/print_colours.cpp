// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/print_colours.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace orario {

namespace {

struct Rgb {
  int red, green, blue;
};

// The sixteen text colours as a PC screen shows them.
constexpr std::array<Rgb, 16> screenPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// Text on white needs a contrast of 4.5 to 1 to be read with ease; white's
// relative luminance is 1, so the text's may be at most 1.05 / 4.5 - 0.05.
constexpr double largestLuminance = 1.05 / 4.5 - 0.05;

double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) { return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue); }

Rgb scaled(Rgb c, int numerator) {
  return {c.red * numerator / 256, c.green * numerator / 256, c.blue * numerator / 256};
}

}  // namespace

std::string printColour(int colour) {
  const Rgb screen = colour >= 0 && colour <= 31 ? screenPalette[static_cast<std::size_t>(colour & 15)] : Rgb{0, 0, 0};
  // All channels scaled alike keep the hue; the first scale that reads is
  // the brightest one that does.
  Rgb printed = screen;
  for (int numerator = 256; numerator >= 0; --numerator) {
    printed = scaled(screen, numerator);
    if (luminance(printed) <= largestLuminance) break;
  }
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", printed.red, printed.green, printed.blue);
  return text;
}

}  // namespace orario
