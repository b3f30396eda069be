// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/cp437.h"

#include <gtest/gtest.h>

#include <optional>

#include "case_table.h"

namespace orario {
namespace {

// Which code shows a character exactly: look-alikes are no answer.
TEST(Cp437, ACharacterIsShownOnlyByTheCodeWhoseGlyphItIs) {
  using Case = testing::TestCase<char32_t, std::optional<std::uint8_t>>;
  const Case cases[] = {
      {U' ', 0x20},       {U'a', 0x61},       {U'~', 0x7E},       {U'\u00E8', 0x8A},  // e grave
      {U'\u00E0', 0x85},  {U'\u00C9', 0x90},  {U'\u00A3', 0x9C},  {U'\u2502', 0xB3},  // box bar
      {U'\u2588', 0xDB},  {U'\u263A', 0x01},  {U'\u2302', 0x7F},  {U'\u00A0', 0xFF},  // no-break space
      {U'\u20AC', std::nullopt},  // euro sign
      {U'\u00C8', std::nullopt},  // capital E grave
      {U'\u2019', std::nullopt},  // right single quotation mark
      {U'\x01', std::nullopt},    {U'\x7F', std::nullopt}, {U'\u0085', std::nullopt}, {U'\uFFFD', std::nullopt},
  };
  testing::expectEachCase<char32_t, std::optional<std::uint8_t>>(cases, cp437Showing);
}

}  // namespace
}  // namespace orario
