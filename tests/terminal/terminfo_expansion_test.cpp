// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminfo_expansion.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

// %i adds one to the first two parameters, so {4, 9} becomes 5;10, and in the third row 10 - 1
// gives 9. A string parameter empties the whole result, including the literal text before it.
TEST(TerminfoExpansion, ParametersFilledInAndStringParametersRefused) {
  const struct {
    const char* capability;
    std::vector<int> parameters;
    const char* expected;
  } cases[] = {
      {"\033[%i%p1%d;%p2%dH", {4, 9}, "\033[5;10H"},
      {"\033[%i%p1%dG", {}, "\033[1G"},  // a parameter not given is 0
      {"%p1%c\033[%p2%{1}%-%db", {'x', 10}, "x\033[9b"},
      {"\033]0;%p1%s\007", {1}, ""},  // a string as a parameter: not read as one
      {"\033[%p1%l%dm", {1}, ""},
      {"", {}, ""},
  };
  // The length of a braced list is fixed when compiled, so each parameter count needs its own
  // call. A row with three parameters would lose its third here.
  for (const auto& c : cases) {
    const std::string expanded = c.parameters.empty()       ? expandCapability(c.capability)
                                 : c.parameters.size() == 1 ? expandCapability(c.capability, {c.parameters[0]})
                                                            : expandCapability(c.capability, {c.parameters[0], c.parameters[1]});
    EXPECT_EQ(expanded, c.expected) << c.capability;
  }
}

}  // namespace
}  // namespace orario
