// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/print_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace orario {
namespace {

struct Rgb {
  double red, green, blue;
};

// The sixteen text colours as a PC screen shows them.
constexpr std::array<unsigned, 16> screenColours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

Rgb fromHex(unsigned value) { return {double(value >> 16 & 255), double(value >> 8 & 255), double(value & 255)}; }

Rgb parse(const std::string& text) {
  EXPECT_EQ(text.size(), 7u) << text;
  EXPECT_EQ(text[0], '#') << text;
  return fromHex(static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16)));
}

// Contrast against white after the W3C accessibility guidelines (WCAG 2).
double contrastOnWhite(Rgb c) {
  auto linear = [](double channel) {
    const double s = channel / 255;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
  return 1.05 / (luminance + 0.05);
}

TEST(PrintColours, EveryColourReadsOnWhiteWithoutBeingDarkenedFurtherThanNeeded) {
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE(colour);
    const Rgb screen = fromHex(screenColours[static_cast<std::size_t>(colour)]);
    const Rgb printed = parse(printColour(colour));
    EXPECT_GE(contrastOnWhite(printed), 4.5);
    // Blue, red, magenta, brown, dark grey and black already read on white.
    if (contrastOnWhite(screen) >= 4.5) {
      EXPECT_DOUBLE_EQ(printed.red, screen.red);
      EXPECT_DOUBLE_EQ(printed.green, screen.green);
      EXPECT_DOUBLE_EQ(printed.blue, screen.blue);
      continue;
    }
    // Darkened just enough: still close to the limit, in the screen's hue
    // (every channel scaled by the same factor, up to rounding).
    EXPECT_LT(contrastOnWhite(printed), 4.7);
    const double factor = std::max({printed.red, printed.green, printed.blue}) /
                          std::max({screen.red, screen.green, screen.blue});
    EXPECT_NEAR(printed.red, screen.red * factor, 1.0);
    EXPECT_NEAR(printed.green, screen.green * factor, 1.0);
    EXPECT_NEAR(printed.blue, screen.blue * factor, 1.0);
  }
}

TEST(PrintColours, BlinkingColourPrintsAsItsSteadyOneAndNoColourAsBlack) {
  for (int colour = 16; colour < 32; ++colour) EXPECT_EQ(printColour(colour), printColour(colour - 16)) << colour;
  for (const int outside : {-1, 32, 255, -32768}) EXPECT_EQ(printColour(outside), "#000000") << outside;
}

}  // namespace
}  // namespace orario
