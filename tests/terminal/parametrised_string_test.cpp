// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/parametrised_string.h"

#include <gtest/gtest.h>

#include "terminal/terminfo_expansion.h"
#include "terminfo_tables.h"

namespace orario {
namespace {

// What the terminfo library itself makes of the string.
std::string byLibrary(const std::string& capability, int p1, int p2) { return expandCapability(capability, {p1, p2}); }

void expectSameAsLibrary(const ParametrisedString& string, int p1, int p2) {
  EXPECT_EQ(string(p1, p2), byLibrary(string.capability(), p1, p2)) << string.capability() << " " << p1 << "," << p2;
  EXPECT_EQ(string.size(p1, p2), byLibrary(string.capability(), p1, p2).size()) << string.capability();
  std::string appended = "x";
  string.append(appended, p1, p2);
  EXPECT_EQ(appended, "x" + byLibrary(string.capability(), p1, p2)) << string.capability();
}

TEST(ParametrisedString, EveryMoveEraseAndRepeatOfTheTerminalsFilledInAsTheLibraryDoes) {
  const testing::TerminfoTable* terminals[] = {&testing::xterm256Colour(), &testing::xterm(),
                                               &testing::screen256Colour(), &testing::tmux256Colour(),
                                               &testing::linuxConsole(), &testing::vt220()};
  int strings = 0;
  for (const testing::TerminfoTable* terminal : terminals) {
    for (const char* name : {"cup", "hpa", "vpa", "cuf", "cub", "cud", "cuu", "ech", "rep"}) {
      const auto found = terminal->strings.find(name);
      if (found == terminal->strings.end()) continue;
      ++strings;
      const ParametrisedString string(found->second);
      // Every one of these terminals' strings is of the plain kind.
      EXPECT_TRUE(string.templated()) << terminal->name << " " << name;
      const bool repeat = std::string(name) == "rep";
      for (int a = 0; a <= 120; ++a) {
        // rep's first parameter is the character repeated, its second the count.
        if (repeat) {
          expectSameAsLibrary(string, 'a', a);
          expectSameAsLibrary(string, 'Z', a);
        } else {
          for (const int b : {0, 1, 9, 10, 49, 79, 80, 99, 100}) expectSameAsLibrary(string, a, b);
        }
      }
    }
  }
  EXPECT_EQ(strings, 46);  // as the tables hold them: two terminals lack hpa and vpa, two ech, four rep
}

TEST(ParametrisedString, StringsOfAnotherKindLeftToTheLibrary) {
  const char* const refused[] = {
      "\033Y%p1%' '%+%c%p2%' '%+%c",                  // a character constant added
      "\033[%i%p1%02d;%p2%02dH",                        // printed with a width
      "\033[%?%p1%{8}%<%t3%p1%d%e38;5;%p1%d%;m",        // a condition
      "\033[%p1%{2}%*%dX",                              // multiplied
      "\033[%p3%dH",                                    // a third parameter
      "\033]0;%p1%s\007",                               // a string
      "\033[%p1%p2%d%dH",                               // two pushed before printing
      "\033[H",                                         // no parameter at all
      "\033[%p1%d%",                                    // a lone % at the end
  };
  for (const char* capability : refused) {
    const ParametrisedString string(capability);
    EXPECT_FALSE(string.templated()) << capability;
    for (const int value : {0, 1, 10, 42}) expectSameAsLibrary(string, value, value + 1);
  }
}

TEST(ParametrisedString, ValuesBeyondThoseTriedLeftToTheLibrary) {
  const ParametrisedString cup("\033[%i%p1%d;%p2%dH");
  const ParametrisedString rep("%p1%c\033[%p2%{1}%-%db");
  ASSERT_TRUE(cup.templated());
  ASSERT_TRUE(rep.templated());
  EXPECT_TRUE(cup.templated(0, 9999));
  for (const auto& [p1, p2] : {std::pair{-1, 0}, std::pair{0, -5}, std::pair{10000, 3}, std::pair{3, 32767}}) {
    EXPECT_FALSE(cup.templated(p1, p2)) << p1 << "," << p2;
    expectSameAsLibrary(cup, p1, p2);
  }
  EXPECT_EQ(cup(4, 9), "\033[5;10H");
  EXPECT_EQ(rep('x', 10), "x\033[9b");
  // A count of 0 would print -1, and a control character is not one of those tried.
  expectSameAsLibrary(rep, 'x', 0);
  expectSameAsLibrary(rep, '\t', 5);
}

}  // namespace
}  // namespace orario
