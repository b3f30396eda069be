// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output_capabilities.h"

#include <gtest/gtest.h>

#include "terminfo_tables.h"

namespace orario {
namespace {

using testing::capabilitiesOf;

// Checks how a terminal's description becomes an OutputCapabilities. Two tests read whole terminal
// tables; the last feeds single strings through a hand-made lookup. Strings keep parameter codes
// such as %p1%d unexpanded, but lose their $<...> delays.
TEST(OutputCapabilities, ReadsStringsNumbersAndFlags) {
  const OutputCapabilities x = capabilitiesOf(testing::xterm256Colour());
  EXPECT_EQ(x.cup, "\033[%i%p1%d;%p2%dH");
  EXPECT_EQ(x.hpa, "\033[%i%p1%dG");
  EXPECT_EQ(x.cud1, "\n");
  EXPECT_EQ(x.sgr0, "\033(B\033[m");
  EXPECT_EQ(x.smcup, "\033[?1049h\033[22;0;0t");
  EXPECT_EQ(x.colors, 256);
  EXPECT_TRUE(x.autoMargins);
  EXPECT_TRUE(x.lateWrap);
  EXPECT_TRUE(x.eraseInBackground);
  EXPECT_TRUE(x.moveInAttributes);

  const OutputCapabilities s = capabilitiesOf(testing::screen256Colour());
  EXPECT_FALSE(s.eraseInBackground);
  EXPECT_EQ(s.smacs, "\016");
  EXPECT_EQ(s.enacs, "\033(B\033)0");
}

TEST(OutputCapabilities, WhatATerminalLacksIsEmptyAndDelaysAreGone) {
  const OutputCapabilities v = capabilitiesOf(testing::vt220());
  EXPECT_EQ(v.hpa, "");
  EXPECT_EQ(v.vpa, "");
  EXPECT_EQ(v.setaf, "");
  EXPECT_EQ(v.smcup, "");
  // A missing number reads as -1, which keeps it apart from a real 0.
  EXPECT_EQ(v.colors, -1);
  EXPECT_FALSE(v.eraseInBackground);
  EXPECT_EQ(v.smacs, "\033(0");
  EXPECT_EQ(v.rmacs, "\033(B");

  const OutputCapabilities console = capabilitiesOf(testing::linuxConsole());
  EXPECT_EQ(console.rmcup, "");
  EXPECT_EQ(console.colors, 8);

  const OutputCapabilities none = outputCapabilities(TerminfoLookup{});
  EXPECT_EQ(none.cup, "");
  EXPECT_EQ(none.colors, -1);
  EXPECT_FALSE(none.autoMargins);
}

TEST(OutputCapabilities, DelaysAreLeftOut) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"\033(B$<4>", "\033(B"},
      {"\033[0;7m$<2>\033(0", "\033[0;7m\033(0"},
      {"$<2.5*/>x", "x"},
      {"$<x>", "$<x>"},
      {"a$<", "a$<"},
      {"$5", "$5"},
  };
  for (const auto& c : cases) {
    TerminfoLookup lookup;
    // Null for every name but sgr0 leaves one string under test; string_view compares the text,
    // where == on two char pointers would compare addresses.
    lookup.string = [&c](const char* name) -> const char* { return std::string_view(name) == "sgr0" ? c.from : nullptr; };
    EXPECT_EQ(outputCapabilities(lookup).sgr0, c.to) << c.from;
  }
}

}  // namespace
}  // namespace orario
