#include "terminal/terminfo_parameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orario {
namespace {

struct Expansion {
  const char* capability;
  std::vector<int> parameters;
  const char* expected;
};

std::string expand(const Expansion& e) {
  switch (e.parameters.size()) {
    case 0: return expandTerminfo(e.capability);
    case 1: return expandTerminfo(e.capability, {e.parameters[0]});
    case 2: return expandTerminfo(e.capability, {e.parameters[0], e.parameters[1]});
    default: return expandTerminfo(e.capability, {e.parameters[0], e.parameters[1], e.parameters[2], e.parameters[3]});
  }
}

TEST(TerminfoParameters, ExpandsTheStringsOfRealTerminals) {
  const Expansion cases[] = {
      // cup of xterm, 0-based row and column made 1-based by %i
      {"\033[%i%p1%d;%p2%dH", {4, 9}, "\033[5;10H"},
      {"\033[%i%p1%dG", {79}, "\033[80G"},
      // setaf and setab of xterm-256color: 30-37, 90-97, then 38;5;N
      {"\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", {3}, "\033[33m"},
      {"\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", {9}, "\033[91m"},
      {"\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", {200}, "\033[38;5;200m"},
      {"\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m", {12}, "\033[104m"},
      // setf of xterm: an else-if chain that swaps red and blue
      {"\033[3%?%p1%{1}%=%t4%e%p1%{3}%=%t6%e%p1%{4}%=%t1%e%p1%{6}%=%t3%e%p1%d%;m", {1}, "\033[34m"},
      {"\033[3%?%p1%{1}%=%t4%e%p1%{3}%=%t6%e%p1%{4}%=%t1%e%p1%{6}%=%t3%e%p1%d%;m", {6}, "\033[33m"},
      {"\033[3%?%p1%{1}%=%t4%e%p1%{3}%=%t6%e%p1%{4}%=%t1%e%p1%{6}%=%t3%e%p1%d%;m", {2}, "\033[32m"},
      // initc of linux and xterm-256color: arithmetic and printf forms
      {"\033]P%p1%x%p2%{255}%*%{1000}%/%02x%p3%{255}%*%{1000}%/%02x%p4%{255}%*%{1000}%/%02x", {11, 1000, 0, 500},
       "\033]Pbff007f"},
      {"\033]4;%p1%d;rgb:%p2%{255}%*%{1000}%/%2.2X/%p3%{255}%*%{1000}%/%2.2X/%p4%{255}%*%{1000}%/%2.2X\033\\",
       {1, 1000, 0, 500}, "\033]4;1;rgb:FF/00/7F\033\\"},
      // sgr of vt220 with nested conditions, parameters left out read 0
      {"\033[0%?%p6%t;1%;%?%p2%t;4%;%?%p4%t;5%;%?%p1%p3%|%t;7%;m", {1}, "\033[0;7m"},
      // the rest of the language
      {"%p1%c%'A'%c", {66}, "BA"},
      {"%p1%Pa%p2%Pb%gb%ga%-%d", {3, 10}, "7"},
      {"%p1%!%d%p1%~%d", {0}, "1-1"},
      {"%p1%{3}%m%d;%p1%{2}%/%d;%p1%{6}%&%d;%p1%{8}%|%d;%p1%{1}%^%d", {7}, "1;3;6;15;6"},
      {"%p1%p2%>%d%p1%p2%<%d%p1%p2%A%d%{0}%p2%O%d", {5, 2}, "1011"},
      {"%p1%:-4d|%p1%o|%p1%#x", {9}, "9   |11|0x9"},
      {"100%%", {}, "100%"},
  };
  for (const Expansion& e : cases) EXPECT_EQ(expand(e), e.expected) << e.capability;
}

TEST(TerminfoParameters, MalformedStringsExpandSafely) {
  const Expansion cases[] = {
      {"%", {}, ""},
      {"%d", {}, "0"},
      {"%{12", {}, ""},
      {"%?%t", {}, ""},
      {"%p9%p0%d%d", {}, "00"},
      {"%{2147483647}%{1}%+%d", {}, "-2147483648"},
      {"%{-2147483648}%{-1}%/%d", {}, "0"},
      {"%{5}%{0}%/%d%{5}%{0}%m%d", {}, "00"},
      {"a%?%p1%tb%ec", {0}, "ac"},
      {"%e%;x", {}, "x"},
  };
  for (const Expansion& e : cases) EXPECT_EQ(expand(e), e.expected) << e.capability;
  // A width or precision beyond reason is not formatted at all.
  EXPECT_EQ(expandTerminfo("a%p1%999dz", {1}), "az");
  EXPECT_EQ(expandTerminfo("a%p1%.999999999dz", {1}), "az");
  EXPECT_EQ(expandTerminfo("a%p1%99dz", {1}).size(), 101u);
}

TEST(TerminfoParameters, DelaysAreLeftOut) {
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
  for (const auto& c : cases) EXPECT_EQ(withoutDelays(c.from), c.to) << c.from;
}

// The cursor moves, taken apart once, give what the whole language gives;
// a string that does more is not taken apart.
TEST(TerminfoParameters, SimpleStringsAreFilledInWithoutTheLanguage) {
  const struct {
    const char* capability;
    std::vector<int> parameters;
    const char* expected;  // nullptr: not a simple string
  } cases[] = {
      {"\033[%i%p1%d;%p2%dH", {4, 9}, "\033[5;10H"},
      {"\033[%i%p1%d;%p2%dH", {49, 79}, "\033[50;80H"},
      {"\033[%p1%dC", {30}, "\033[30C"},
      {"\033[%i%p1%dd", {0}, "\033[1d"},
      {"\033[%p2%d;%p1%dR", {3, 7}, "\033[7;3R"},  // parameters in another order
      {"100%%\033[%p1%dm", {4}, "100%\033[4m"},
      {"\033[H", {}, "\033[H"},
      {"\033[%i%p1%dG", {}, "\033[1G"},  // a parameter not given is 0, counted from 1
      {"\033[%p1%c", {65}, nullptr},                                   // a character, not a decimal
      {"\033[%p1%{1}%+%dG", {4}, nullptr},                             // arithmetic
      {"\033[%p1%d%i;%p2%dH", {1, 2}, nullptr},                        // %i after a parameter is printed
      {"\033[%?%p1%{8}%<%t3%p1%d%e38;5;%p1%d%;m", {3}, nullptr},       // a condition
      {"\033[%p1%02dH", {3}, nullptr},                                 // a width
  };
  for (const auto& c : cases) {
    const std::optional<SimpleTerminfo> simple = SimpleTerminfo::of(c.capability);
    ASSERT_EQ(simple.has_value(), c.expected != nullptr) << c.capability;
    if (!simple) continue;
    std::string out = "<";
    switch (c.parameters.size()) {
      case 0: simple->appendTo(out, {}); break;
      case 1: simple->appendTo(out, {c.parameters[0]}); break;
      default: simple->appendTo(out, {c.parameters[0], c.parameters[1]}); break;
    }
    EXPECT_EQ(out, std::string("<") + c.expected) << c.capability;
    const std::string whole = c.parameters.size() == 0   ? expandTerminfo(c.capability)
                              : c.parameters.size() == 1 ? expandTerminfo(c.capability, {c.parameters[0]})
                                                         : expandTerminfo(c.capability, {c.parameters[0], c.parameters[1]});
    EXPECT_EQ(whole, c.expected) << c.capability;
  }
}

}  // namespace
}  // namespace orario
