// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screen/attribute.h"
#include "screen/memory_console.h"
#include "screen/text_screen.h"
#include "terminfo_tables.h"

namespace orario {
namespace {

std::string ascii(char32_t c) { return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string(); }

ScreenRenderer rendererFor(const OutputCapabilities& caps, bool utf8) {
  return ScreenRenderer(caps, glyphTable(caps, utf8, ascii));
}
ScreenRenderer rendererFor(const testing::TerminfoTable& terminal, bool utf8) {
  return rendererFor(testing::capabilitiesOf(terminal), utf8);
}

void put(ScreenBuffer& screen, int row, int column, const std::string& text, int foreground, int background) {
  for (const char c : text) screen.at(row, column++) = Cell{static_cast<std::uint8_t>(c), Attribute::make(foreground, background)};
}

TEST(ScreenRenderer, EnterAndLeaveOnEachTerminal) {
  const struct {
    const testing::TerminfoTable* terminal;
    bool utf8;
    const char* enter;
    const char* leave;
  } cases[] = {
      {&testing::xterm256Colour(), true,
       "\033[?1049h\033[22;0;0t\033[?1h\033=\033[?25l\033[0;37;40m\033[H\033[2J",
       "\033(B\033[m\033[?12l\033[?25h\033[?1l\033>\033[?1049l\033[23;0;0t"},
      {&testing::xterm(), false, "\033[?1049h\033[22;0;0t\033[?1h\033=\033[?25l\033[0;37;40m\033[H\033[2J",
       "\033(B\033[m\033(B\033[?12l\033[?25h\033[?1l\033>\033[?1049l\033[23;0;0t"},
      // no bce: cleared in the terminal's own colours
      {&testing::screen256Colour(), true, "\033[?1049h\033[?1h\033=\033[?25l\033[0m\033[H\033[J",
       "\033[m\017\033[34h\033[?25h\033[?1l\033>\033[?1049l"},
      {&testing::tmux256Colour(), false, "\033[?1049h\033(B\033)0\033[?1h\033=\033[?25l\033[0m\033[H\033[J",
       "\033[m\017\017\033[34h\033[?25h\033[?1l\033>\033[?1049l"},
      // no alternate screen: the screen is cleared on the way out
      {&testing::linuxConsole(), true, "\033[?25l\033[?1c\033[0;37;40m\033[H\033[J",
       "\033[m\017\033[H\033[J\033[?25h\033[?0c"},
      {&testing::linuxConsole(), false, "\033)0\033[?25l\033[?1c\033[0;37;40m\033[H\033[J",
       "\033[m\017\017\033[H\033[J\033[?25h\033[?0c"},
      {&testing::vt220(), false, "\033)0\033[?25l\033[0m\033[H\033[J", "\033[m\033(B\033(B\033[H\033[J\033[?25h"},
  };
  for (const auto& c : cases) {
    ScreenRenderer renderer = rendererFor(*c.terminal, c.utf8);
    EXPECT_EQ(renderer.enter(), c.enter) << c.terminal->name << (c.utf8 ? " UTF-8" : " C");
    EXPECT_EQ(renderer.leave(), c.leave) << c.terminal->name << (c.utf8 ? " UTF-8" : " C");
  }
}

TEST(ScreenRenderer, SmallChangesSendOnlyWhatChanged) {
  ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), true);
  ScreenBuffer screen;
  renderer.enter();
  EXPECT_EQ(renderer.update(screen), "") << "the cleared screen is the blank grid already";

  put(screen, 3, 31, "ITA", colour::yellow, colour::black);
  EXPECT_EQ(renderer.update(screen), "\033[3;31H\033[93mITA");
  EXPECT_EQ(renderer.update(screen), "");

  put(screen, 3, 31, "MAT", colour::lightCyan, colour::black);
  EXPECT_EQ(renderer.update(screen), "\b\b\b\033[96mMAT");

  // A blank's foreground does not show.
  put(screen, 5, 5, " ", colour::yellow, colour::black);
  EXPECT_EQ(renderer.update(screen), "");

  // Two frame bars: the blanks between them are sent again, cheaper than a move.
  screen.at(4, 30) = screen.at(4, 34) = Cell{0xB3, Attribute::make(colour::cyan, colour::black)};
  EXPECT_EQ(renderer.update(screen), "\n\033[4D\033[36m\u2502   \u2502");

  // Both colours in one sequence.
  put(screen, 25, 1, "N", colour::yellow, colour::blue);
  EXPECT_EQ(renderer.update(screen), "\r\033[25d\033[93;44mN");
}

// Only the rows written since the last update are compared with what the
// terminal shows: every way of writing must say which rows it wrote.
TEST(ScreenRenderer, EveryWriteOfTheScreenReachesTheTerminal) {
  MemoryConsole console;
  TextScreen text(console);
  ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), true);
  renderer.enter();
  text.moveCursor(3, 31);
  text.writeText("ITA");
  EXPECT_EQ(renderer.update(text.buffer()), "\033[3;31HITA");
  text.setColour(colour::lightGrey, colour::blue);
  text.clearScreen();
  const std::string cleared = renderer.update(text.buffer());
  // Each row erased to its end in blue.
  EXPECT_EQ(cleared.substr(0, 8), "\033[H\033[44m");
  std::size_t erased = 0;
  for (std::size_t at = cleared.find("\033[K"); at != std::string::npos; at = cleared.find("\033[K", at + 1)) ++erased;
  EXPECT_EQ(erased, 25u) << "every cell of every row turns blue";
  text.setColour(colour::lightGrey, colour::black);
  text.clearScreen();
  text.moveCursor(24, 1);
  text.writeLine("X");  // on the row before the last: the rows above it scroll up, X to row 23
  renderer.update(text.buffer());
  text.writeLine("Y");
  EXPECT_EQ(renderer.update(text.buffer()), "\033[3AX\n\bY") << "X up to row 22, Y on row 23 below it";
}

TEST(ScreenRenderer, AnotherGridIsComparedWhole) {
  ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), true);
  renderer.enter();
  ScreenBuffer first;
  put(first, 1, 1, "X", colour::lightGrey, colour::black);
  EXPECT_EQ(renderer.update(first), "X");
  // A copy of what was drawn, which nobody writes again...
  const ScreenBuffer copy = first;
  put(first, 1, 1, "Z", colour::lightGrey, colour::black);
  EXPECT_EQ(renderer.update(first), "\bZ");
  // ...still differs from what the terminal shows now.
  EXPECT_EQ(renderer.update(copy), "\bX");
}

TEST(ScreenRenderer, ABlankTakesTheColoursThatCostLeast) {
  ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), true);
  ScreenBuffer screen;
  renderer.enter();
  // After "A" the blank keeps the pen; only "B" changes the foreground.
  put(screen, 2, 1, "A B", colour::white, colour::blue);
  screen.at(2, 3).attribute = Attribute::make(colour::yellow, colour::blue);
  EXPECT_EQ(renderer.update(screen), "\n\033[97;44mA \033[93mB");

  // A blank before "C" takes C's foreground with its own background.
  ScreenRenderer fresh = rendererFor(testing::xterm256Colour(), true);
  ScreenBuffer other;
  fresh.enter();
  put(other, 2, 1, " C", colour::yellow, colour::blue);
  other.at(2, 1).attribute = Attribute::make(colour::lightGrey, colour::blue);
  EXPECT_EQ(fresh.update(other), "\n\033[93;44m C");
}

TEST(ScreenRenderer, ThePointerIsReverseVideoOnTop) {
  ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), true);
  ScreenBuffer screen;
  renderer.enter();
  EXPECT_EQ(renderer.update(screen, CellPosition{10, 20}), "\033[10;20H\033[7m ");
  EXPECT_EQ(renderer.update(screen, CellPosition{10, 20}), "");
  EXPECT_EQ(renderer.update(screen), "\b\033[0;40m ");
}

TEST(ScreenRenderer, TheCursorIsPlacedAndShownLast) {
  ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), true);
  ScreenBuffer screen;
  renderer.enter();
  put(screen, 25, 1, "File ? ", colour::white, colour::black);
  screen.cursorVisible = true;
  screen.cursorRow = 25;
  screen.cursorColumn = 8;
  EXPECT_EQ(renderer.update(screen), "\033[25d\033[97mFile ? \033[?12l\033[?25h");
  EXPECT_EQ(renderer.update(screen), "");
  // Column 81 (a wrap pending) shows the cursor on the last column.
  screen.cursorColumn = 81;
  EXPECT_EQ(renderer.update(screen), "\033[80G");
  screen.cursorVisible = false;
  EXPECT_EQ(renderer.update(screen), "\033[?25l");
}

TEST(ScreenRenderer, AResizeOrANewSizeDrawsEverything) {
  ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), true);
  ScreenBuffer screen;
  renderer.enter();
  put(screen, 1, 1, "Z", colour::lightGrey, colour::black);
  EXPECT_EQ(renderer.update(screen), "Z");
  renderer.invalidate();
  EXPECT_EQ(renderer.update(screen), "\033[H\033[2JZ");
  screen.rows = 50;
  EXPECT_EQ(renderer.update(screen), "\033[H\033[2JZ");
}

TEST(ScreenRenderer, TheSizeNoticeStandsOnAClearedScreen) {
  ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), true);
  ScreenBuffer screen;
  renderer.enter();
  put(screen, 1, 1, "Z", colour::lightGrey, colour::black);
  renderer.update(screen);
  EXPECT_EQ(renderer.notice({"Finestra troppo piccola:", "servono 80 x 50"}),
            "\033[0m\033[H\033[2JFinestra troppo piccola:\r\nservono 80 x 50");
  EXPECT_EQ(renderer.update(screen), "\033[37;40m\033[H\033[2JZ");

  // The cursor is hidden under the notice; control bytes do not get through.
  screen.cursorVisible = true;
  renderer.update(screen);
  EXPECT_EQ(renderer.notice({"a\033b"}), "\033[0m\033[?25l\033[H\033[2Ja?b");
}

TEST(ScreenRenderer, EightColoursTakeBoldForTheBrightOnes) {
  ScreenRenderer renderer = rendererFor(testing::xterm(), true);
  ScreenBuffer screen;
  renderer.enter();
  put(screen, 1, 1, "A", colour::yellow, colour::black);
  put(screen, 1, 2, "B", colour::green, colour::black);
  EXPECT_EQ(renderer.update(screen), "\033[1;33mA\033[0;32;40mB");
}

TEST(ScreenRenderer, WithoutUtf8FramesGoThroughTheLineDrawingSet) {
  {
    ScreenRenderer renderer = rendererFor(testing::vt220(), false);
    ScreenBuffer screen;
    renderer.enter();
    screen.at(1, 1) = Cell{0xD5, Attribute::make(colour::white, colour::black)};
    screen.at(1, 2) = Cell{0xCD, Attribute::make(colour::white, colour::black)};
    put(screen, 1, 3, "A", colour::white, colour::black);
    put(screen, 2, 1, " ", colour::white, colour::cyan);
    EXPECT_EQ(renderer.update(screen), "\033[1m\033(0lq\033(BA\r\n\033[7m ");
  }
  {
    ScreenRenderer renderer = rendererFor(testing::linuxConsole(), false);
    ScreenBuffer screen;
    renderer.enter();
    screen.at(1, 1) = Cell{0xB3, Attribute::make(colour::cyan, colour::black)};
    screen.at(1, 2) = Cell{0xDB, Attribute::make(colour::lightGreen, colour::black)};
    put(screen, 1, 3, "x", colour::lightGreen, colour::black);
    EXPECT_EQ(renderer.update(screen), "\033[36m\016x\033[1;32m0\017x");
  }
  {
    // xterm's line-drawing set has no block, but sixteen colours: a blank on light green.
    ScreenRenderer renderer = rendererFor(testing::xterm256Colour(), false);
    ScreenBuffer screen;
    renderer.enter();
    screen.at(1, 1) = Cell{0xDB, Attribute::make(colour::lightGreen, colour::black)};
    screen.at(1, 2) = Cell{0xB3, Attribute::make(colour::lightGreen, colour::black)};
    EXPECT_EQ(renderer.update(screen), "\033[102m \033[92;40m\033(0x");
  }
}

TEST(ScreenRenderer, AResetThroughSgr0TakesTheLineDrawingSetAway) {
  // Attribute strings that cannot be merged: a reset is xterm's sgr0, whose
  // ESC ( B also leaves the line-drawing set.
  OutputCapabilities caps = testing::capabilitiesOf(testing::xterm256Colour());
  caps.bold = "\033B";
  ScreenRenderer renderer = rendererFor(caps, false);
  ScreenBuffer screen;
  renderer.enter();
  screen.at(1, 1) = Cell{0xC4, Attribute::make(colour::white, colour::black)};
  screen.at(1, 2) = Cell{0xC4, Attribute::make(colour::lightGrey, colour::black)};
  EXPECT_EQ(renderer.update(screen), "\033[97m\033(0q\033[37mq");
  screen.at(1, 1).attribute = screen.at(1, 2).attribute = Attribute::make(colour::lightGrey, colour::blue);
  screen.at(1, 1).attribute |= 0x80;  // blinking, then not: a reset between them
  EXPECT_EQ(renderer.update(screen), "\r\033[5m\033[44mq\033(B\033[m\033[37m\033[44m\033(0q");
}

TEST(ScreenRenderer, ATerminalWithoutBceGetsEveryCellDrawn) {
  ScreenRenderer renderer = rendererFor(testing::screen256Colour(), true);
  ScreenBuffer screen;
  renderer.enter();
  std::string expected = "\033[40m";
  for (int row = 1; row <= 25; ++row) expected += std::string(80, ' ') + (row < 25 ? "\r\n" : "");
  EXPECT_EQ(renderer.update(screen), expected);
  EXPECT_EQ(renderer.update(screen), "");
}

TEST(ScreenRenderer, TerminalsThatWrapAtOnceOrCannotMoveInAttributes) {
  {
    // The last cell would scroll the screen: left alone.
    OutputCapabilities caps = testing::capabilitiesOf(testing::xterm256Colour());
    caps.lateWrap = false;
    ScreenRenderer renderer = rendererFor(caps, true);
    ScreenBuffer screen;
    renderer.enter();
    put(screen, 25, 79, "YZ", colour::lightGrey, colour::black);
    EXPECT_EQ(renderer.update(screen), "\033[25;79HY");
  }
  {
    OutputCapabilities caps = testing::capabilitiesOf(testing::xterm256Colour());
    caps.moveInAttributes = false;
    ScreenRenderer renderer = rendererFor(caps, true);
    ScreenBuffer screen;
    renderer.enter();
    put(screen, 1, 5, "A", colour::lightGrey, colour::black);
    EXPECT_EQ(renderer.update(screen, CellPosition{1, 1}), "\033[7m \033[0m\033[5G\033[37;40mA");
  }
}

// A run of one ASCII character goes out as rep, a run of blanks erased with
// ech or el, where that is fewer bytes and the terminal has them.
TEST(ScreenRenderer, RunsAreRepeatedOrErased) {
  const auto frameRow = [](ScreenBuffer& screen) {
    for (int column = 1; column <= 10; ++column) screen.at(1, column) = Cell{0xCD, Attribute::make(colour::white, colour::black)};
  };
  const auto dashes = [](ScreenBuffer& screen) { put(screen, 1, 1, "----------", colour::white, colour::black); };
  const auto letters = [](ScreenBuffer& screen) {
    put(screen, 1, 1, "ABCDEFGHIJ", colour::white, colour::black);
    put(screen, 1, 20, "Z", colour::white, colour::black);
    put(screen, 2, 70, "hello", colour::white, colour::black);
  };
  const auto blanked = [](ScreenBuffer& screen) {
    put(screen, 1, 1, "          ", colour::white, colour::black);
    put(screen, 1, 20, "Y", colour::white, colour::black);
    put(screen, 2, 70, "     ", colour::white, colour::black);
  };
  const auto wideGap = [](ScreenBuffer& screen) {
    put(screen, 1, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", colour::white, colour::black);
    put(screen, 1, 40, "Q", colour::white, colour::black);
  };
  const auto wideGapBlanked = [](ScreenBuffer& screen) {
    put(screen, 1, 1, std::string(30, ' '), colour::white, colour::black);
    put(screen, 3, 1, "W", colour::white, colour::black);
  };
  const auto cyanBlanks = [](ScreenBuffer& screen) { put(screen, 1, 1, std::string(30, ' '), colour::white, colour::cyan); };
  const auto nothing = [](ScreenBuffer&) {};
  const struct {
    const testing::TerminfoTable* terminal;
    void (*before)(ScreenBuffer&);
    void (*after)(ScreenBuffer&);
    const char* bytes;
    bool utf8 = true;
  } cases[] = {
      // ten dashes: one and rep of ten
      {&testing::xterm256Colour(), +nothing, +dashes, "\033[97m-\033[9b"},
      // ten double bars: UTF-8, never repeated
      {&testing::xterm256Colour(), +nothing, +frameRow,
       "\033[97m\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550"},
      // ten letters blanked: a blank and rep of ten (the cursor then nearer Y
      // than after ech); the tail of row 2 by el
      {&testing::xterm256Colour(), +letters, +blanked, "\033[H \033[9b\033[9CY\n\033[70G\033[K"},
      // thirty blanked with the next cell to draw on row 3: ech, and two line feeds from where it leaves the cursor
      {&testing::xterm256Colour(), +wideGap, +wideGapBlanked, "\r\033[30X\n\nW"},
      // no rep, no bce: every cell sent
      {&testing::screen256Colour(), +nothing, +frameRow,
       "\033[H\033[97m\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550"},
      // ten double bars in the line-drawing set: not every terminal that
      // takes rep repeats a character of that set, so each is sent
      {&testing::xterm256Colour(), +nothing, +frameRow, "\033[97m\033(0qqqqqqqqqq", false},
      // no colours: thirty blanks on cyan in reverse video (bold: white is a
      // bright colour), each one sent;
      // an erase would leave them without it, as ech and el on a vt220 do
      {&testing::vt220(), +nothing, +cyanBlanks, "\033[1;7m                              ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal->name);
    ScreenRenderer renderer = rendererFor(*c.terminal, c.utf8);
    renderer.enter();
    ScreenBuffer screen;
    c.before(screen);
    renderer.update(screen);
    c.after(screen);
    EXPECT_EQ(renderer.update(screen), c.bytes) << c.terminal->name;
  }
}

}  // namespace
}  // namespace orario
