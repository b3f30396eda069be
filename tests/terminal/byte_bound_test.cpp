// SPDX-License-Identifier: GPL-3.0-or-later
#include "byte_bound.h"

#include <gtest/gtest.h>

namespace orario::bench {
namespace {

struct Text {
  int row, column;
  std::string text;  // UTF-8, one character a cell
  int foreground, background;
  bool blink = false;
};

// Five rows of blanks on black, with the texts written over them.
ScreenSnapshot screen(const std::vector<Text>& texts, int background = 0) {
  e2e::ScreenCell blankCell;
  blankCell.text = " ";
  blankCell.foreground = 7;
  blankCell.background = background;
  ScreenSnapshot s{5, 80, std::vector<e2e::ScreenCell>(5 * 80, blankCell)};
  for (const Text& t : texts) {
    int column = t.column;
    for (std::size_t i = 0; i < t.text.size();) {
      std::size_t length = 1;
      while (i + length < t.text.size() && (static_cast<unsigned char>(t.text[i + length]) & 0xC0) == 0x80) ++length;
      e2e::ScreenCell& c = s.cells[static_cast<std::size_t>((t.row - 1) * 80 + column - 1)];
      c.text = t.text.substr(i, length);
      c.foreground = t.foreground;
      c.background = t.background;
      c.blink = t.blink;
      i += length;
      ++column;
    }
  }
  return s;
}

e2e::ScreenCell pen(int foreground, int background, bool blink = false) {
  e2e::ScreenCell p;
  p.foreground = foreground;
  p.background = background;
  p.blink = blink;
  return p;
}

TEST(ByteBound, TheFewestBytesForEachChange) {
  const struct {
    const char* what;
    ScreenSnapshot before, after;
    TerminalStart start;
    long bytes;
  } cases[] = {
      {"nothing changed", screen({{2, 2, "ab", 7, 0}}), screen({{2, 2, "ab", 7, 0}}), {1, 1, pen(7, 0)}, 0},
      {"a blank's foreground does not show", screen({}), screen({{2, 2, " ", 11, 0}}), {1, 1, pen(7, 0)}, 0},
      // \E[3;31H A
      {"one glyph", screen({}), screen({{3, 31, "A", 7, 0}}), {1, 1, pen(7, 0)}, 8},
      // \E[3;31H \E[93m ITA
      {"a word in yellow", screen({}), screen({{3, 31, "ITA", 11, 0}}), {1, 1, pen(7, 0)}, 15},
      // \n \E[4D \E[36m \E(0 x, then the three blanks again and x
      {"two frame bars", screen({}), screen({{4, 30, "\u2502", 6, 0}, {4, 34, "\u2502", 6, 0}}),
       {3, 34, pen(11, 0)}, 18},
      // From within the line-drawing set: A as it is; \E(B a; \E(B é
      {"capitals in the line-drawing set", screen({}), screen({{1, 1, "A", 7, 0}}), {1, 1, pen(7, 0), true}, 1},
      {"text from 0x5F leaves it", screen({}), screen({{1, 1, "a", 7, 0}}), {1, 1, pen(7, 0), true}, 4},
      {"UTF-8 leaves it", screen({}), screen({{1, 1, "\u00E9", 7, 0}}), {1, 1, pen(7, 0), true}, 5},
      // x, in whichever set the terminal may be
      {"not known whether in it", screen({}), screen({{1, 1, "\u2502", 7, 0}}), {1, 1, pen(7, 0), std::nullopt}, 1},
      // \E(B A \E[9b: rep only out of the set
      {"no rep in the line-drawing set", screen({}), screen({{1, 1, "AAAAAAAAAA", 7, 0}}), {1, 1, pen(7, 0), true}, 8},
      // \E[0;92;40m B
      {"blinking off takes a reset", screen({}), screen({{1, 1, "B", 10, 0}}), {1, 1, pen(10, 0, true)}, 11},
      // \n \E[93;44m then the blank and C
      {"a blank takes the next glyph's colours", screen({}), screen({{2, 1, " ", 7, 4}, {2, 2, "C", 11, 4}}),
       {1, 1, pen(7, 0)}, 11},
      // \E[93m ab c: the colour first, then the cells on the way sent again
      {"the cells on the way in the new colours", screen({{1, 2, "ab", 11, 0}}), screen({{1, 2, "abc", 11, 0}}),
       {1, 2, pen(7, 0)}, 8},
      // x, then after the last column \r\n x
      {"past the last column", screen({}), screen({{1, 80, "x", 7, 0}, {2, 1, "x", 7, 0}}), {1, 80, pen(7, 0)}, 4},
      // \E[37;40m \E[H\E[2J Z
      {"a first screen clears in black", screen({}, -1), screen({{1, 1, "Z", 7, 0}}), {1, 1, pen(-1, -1)}, 16},
      // \E[3;31H \E[102m and three blanks
      {"full blocks as blanks on their colour", screen({}), screen({{3, 31, "\u2588\u2588\u2588", 10, 0}}),
       {1, 1, pen(7, 0)}, 16},
      // \n \E[30G \E[36m - \E[9b
      {"a run of one character as rep", screen({}), screen({{2, 30, "----------", 6, 0}}), {1, 1, pen(7, 0)}, 16},
      // \n \E[30G \E[36m and ten times ═: UTF-8 is not repeated
      {"UTF-8 not repeated", screen({}), screen({{2, 30, "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550", 6, 0}}),
       {1, 1, pen(7, 0)}, 41},
      // \E[10X, then from where it leaves the cursor \n\n W
      {"blanks erased with ech", screen({{1, 1, "ABCDEFGHIJ", 7, 0}, {1, 40, "Z", 7, 0}}),
       screen({{1, 40, "Z", 7, 0}, {3, 1, "W", 7, 0}}), {1, 1, pen(7, 0)}, 8},
      // \n \E[70G \E[K
      {"a row's tail erased with el", screen({{1, 1, "ABCDEFGHIJ", 7, 0}, {2, 70, "hello", 7, 0}}),
       screen({{1, 1, "ABCDEFGHIJ", 7, 0}}), {1, 1, pen(7, 0)}, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(byteBound(c.before, c.after, c.start), c.bytes) << c.what;
}

// The modes a first screen sets, each at xterm-256color's own length.
TEST(ModeBytes, CountsEachModeSetOnceAtItsFewestBytes) {
  struct Case {
    const char* what;
    std::string sent;
    long bytes;
  };
  const std::vector<Case> cases = {
      {"none", "\033[H\033[2JHello", 0},
      // \E[?1049h\E[22;0;0t 17, \E[?1h\E= 7, \E[?25l 6, \E[?1000h 8, \E[?1006h 8
      {"the editor's", "\033[?1049h\033[22;0;0t\033[?1h\033=\033[?25l\033[0;37;40m\033[H\033[2J\033[?1000h\033[?1006h", 46},
      {"the alternate screen without its title save, counted as the terminal's string",
       "\033[?1049h\033[?1h\033=", 24},
      {"a mode sent twice", "\033[?25l x \033[?25l", 6},
      {"a mode turned off is not one set", "\033[?1000l\033[?25h", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(modeBytes(c.sent), c.bytes) << c.what;
}

}  // namespace
}  // namespace orario::bench
