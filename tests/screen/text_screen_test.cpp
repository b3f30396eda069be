// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "case_table.h"
#include "screen/memory_console.h"
#include "test_support.h"

namespace orario {
namespace {

using testing::ConsoleFixture;
using testing::textAt;

// Drives the text screen through a console held in memory and checks the cells, attributes, cursor
// and lines that result. Tests that need a screen build their own ConsoleFixture, so no colours,
// size or queued keys pass from one to the next. Keys are scripted before a line is read, because
// the reading takes them from the queue; a test that polls directly first waits once for each
// queued step. Text appears in two forms: typed keys and returned lines are UTF-8 or the locale's
// bytes, while cells hold code page 437, so the line tests check both.
TEST(TextScreen, WritesInCurrentColoursAndMovesTheCursorBehind) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  s.setColour(14, 1);
  s.moveCursor(3, 10);
  s.writeText("Ore");
  EXPECT_EQ(textAt(s, 3, 10, 3), "Ore");
  EXPECT_EQ(s.readAttribute(3, 10), 0x1E);
  EXPECT_EQ(s.cursorRow(), 3);
  EXPECT_EQ(s.cursorColumn(), 13);
  s.writeText("");
  EXPECT_EQ(s.cursorColumn(), 13);
}

TEST(TextScreen, AttributeByteKeepsBlinkBackgroundAndForeground) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  struct Case {
    int fg, bg, attribute;
  };
  // Foregrounds from 16 up set the blink bit: 26 is 16 + 10, giving 0x80 + 0x0A = 0x8A. A
  // background keeps its low three bits, so 9 becomes 1 and gives 0x17, the same byte as
  // background 1.
  for (const Case c : {Case{10, 0, 10}, Case{15, 3, 0x3F}, Case{26, 0, 0x8A}, Case{7, 9, 0x17}, Case{31, 15, 0xFF}}) {
    s.setColour(c.fg, c.bg);
    s.moveCursor(1, 1);
    s.writeText("x");
    EXPECT_EQ(s.readAttribute(1, 1), c.attribute) << c.fg << " on " << c.bg;
  }
}

TEST(TextScreen, ColourWithoutBackgroundKeepsTheBackground) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  s.setColour(15, 3);
  // Foreground 12 replaces 15 while background 3 stays: 3 * 16 + 12 = 0x3C.
  s.setColour(12);
  s.moveCursor(1, 1);
  s.writeText("x");
  EXPECT_EQ(s.readAttribute(1, 1), 0x3C);
}

TEST(TextScreen, TextEndingInColumn80WrapsWithoutScrolling) {
  for (const int rows : {25, 50}) {
    ConsoleFixture f;
    TextScreen& s = f.state.screen;
    s.setSize(80, rows);
    // A marker on the first row: any scroll would move it away, so finding it later proves that
    // none happened.
    s.moveCursor(1, 1);
    s.writeText("top");
    // Three characters from column 78 fill the last cell of the last row, the one place where a
    // wrap could push the screen up.
    s.moveCursor(rows, 78);
    s.writeText("abc");
    EXPECT_EQ(textAt(s, rows, 78, 3), "abc");
    EXPECT_EQ(textAt(s, 1, 1, 3), "top") << "nothing scrolled on " << rows << " rows";
    // Here the text fills columns 79 and 80 of an inner row, so the wrap shows in the cursor: it
    // already stands at row 6, column 1 before the next write.
    s.moveCursor(5, 79);
    s.writeText("xy");
    EXPECT_EQ(s.cursorRow(), 6);
    EXPECT_EQ(s.cursorColumn(), 1);
    s.writeText("z");
    EXPECT_EQ(textAt(s, 6, 1, 1), "z");
  }
}

TEST(TextScreen, WriteLineGoesToTheNextRowAndScrollsFromTheLastTwoRows) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  // Marks row 1 with A through row 25 with Y, so that the letter found on a row tells how far it
  // has moved.
  for (int row = 1; row <= 25; ++row) {
    s.moveCursor(row, 1);
    s.writeText(std::string(1, char('A' + row - 1)));
  }
  s.moveCursor(10, 5);
  s.writeLine("k");
  EXPECT_EQ(s.cursorRow(), 11);
  EXPECT_EQ(s.cursorColumn(), 1);

  // Column 3 leaves the X of row 24 in place, so the line reads "X m" and is found on row 23 after
  // the scroll.
  s.moveCursor(24, 3);
  s.writeLine("m");  // from row 24 of 25: rows 1-24 move up one
  EXPECT_EQ(textAt(s, 1, 1, 1), "B");
  EXPECT_EQ(textAt(s, 23, 1, 3), "X m");
  EXPECT_EQ(textAt(s, 24, 1, 1), " ");
  EXPECT_EQ(textAt(s, 25, 1, 1), "Y") << "the last row never scrolls";
  EXPECT_EQ(s.cursorRow(), 24);

  // The text lands on row 25 beside its Y and stays there. Ending the line scrolls rows 1-24 a
  // second time, so C is now on top, and the cursor goes up to row 24 instead of staying on the
  // last row.
  s.moveCursor(25, 2);
  s.writeLine("z");
  EXPECT_EQ(textAt(s, 25, 1, 2), "Yz");
  EXPECT_EQ(textAt(s, 1, 1, 1), "C");
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextScreen, NumberFormats) {
  using Number = std::pair<std::string_view, int16>;
  // A number that does not fit its two places is written whole behind a percent sign. The minus
  // sign takes a place: -3 fits, -10 does not. Spaces before the places are copied as they are and
  // give no extra room, so 100 in the wider format still gets the sign.
  const testing::TestCase<Number, std::string> cases[] = {
      {{"##", 7}, " 7"},         {{"##", 12}, "12"},         {{"##", 0}, " 0"},         {{"##", -3}, "-3"},
      {{"##", 100}, "%100"},     {{"##", -10}, "%-10"},      {{"  ##", 7}, "   7"},     {{"  ##", 12}, "  12"},
      {{"  ##", 100}, "  %100"}, {{"##", 32767}, "%32767"}, {{"##", -32768}, "%-32768"},
  };
  // The types are spelled out because a span parameter cannot deduce them from a plain array.
  testing::expectEachCase<Number, std::string>(cases, [](const Number& n) { return numberText(n.first, n.second); });
}

TEST(TextScreen, ClearScreenBlanksEveryRowInTheCurrentColours) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  s.setSize(80, 50);
  s.moveCursor(50, 80);
  s.writeText("x");
  // Set after the x is written, so the attribute 1 * 16 + 7 = 0x17 in that cell can only come from
  // the clearing.
  s.setColour(7, 1);
  s.clearScreen();
  EXPECT_EQ(s.readChar(50, 80), 32);
  EXPECT_EQ(s.readAttribute(50, 80), 0x17);
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextScreen, SetSizeBlanksOnlyOnAChange) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  s.moveCursor(2, 2);
  s.writeText("k");
  // Asking for the size already in use must keep the contents; only the change to 50 rows below
  // blanks them.
  s.setSize(80, 25);
  EXPECT_EQ(textAt(s, 2, 2, 1), "k");
  s.setSize(80, 50);
  EXPECT_EQ(s.rows(), 50);
  EXPECT_EQ(textAt(s, 2, 2, 1), " ");
  s.moveCursor(50, 1);  // now inside
}

TEST(TextScreen, ACellHoldingZeroReadsAsBlank) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  s.moveCursor(1, 1);
  // Built by length, since a literal would end at the zero and write nothing. The byte still takes
  // a cell, which is why the next write lands in column 2.
  s.writeText(std::string(1, '\0'));
  EXPECT_EQ(s.readChar(1, 1), 32);
  s.writeText("\xDB");
  // The cell reads back as 219, not as the negative value a signed char would give for 0xDB.
  EXPECT_EQ(s.readChar(1, 2), 219);
}

TEST(TextScreen, OperationsOutOfRangeAreIllegalFunctionCalls) {
  // Most values lie just past an accepted limit, such as row 26 of 25 or foreground 32 after 31.
  // The number format needs no screen but takes one to share the signature.
  const std::vector<std::pair<const char*, std::function<void(TextScreen&)>>> cases = {
      {"setSize rows", [](TextScreen& s) { s.setSize(80, 43); }},
      {"setSize columns", [](TextScreen& s) { s.setSize(40, 25); }},
      {"foreground 32", [](TextScreen& s) { s.setColour(32); }},
      {"foreground -1", [](TextScreen& s) { s.setColour(-1, 0); }},
      {"background 16", [](TextScreen& s) { s.setColour(7, 16); }},
      {"cursor row 26", [](TextScreen& s) { s.moveCursor(26, 1); }},
      {"cursor row 0", [](TextScreen& s) { s.moveCursor(0, 1); }},
      {"cursor column 81", [](TextScreen& s) { s.moveCursor(1, 81); }},
      {"number format", [](TextScreen&) { numberText("###", 1); }},
      {"read row 26", [](TextScreen& s) { s.readChar(26, 1); }},
      {"attribute column 0", [](TextScreen& s) { s.readAttribute(1, 0); }},
  };
  for (const auto& [name, operation] : cases) {
    ConsoleFixture f;
    try {
      operation(f.state.screen);
      ADD_FAILURE() << name << " did not fail";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.text(), "Illegal function call") << name;
    }
  }
}

TEST(TextScreen, PollKeyGivesOneKeyOrNoneWithoutWaiting) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  EXPECT_FALSE(s.pollKey().has_value());
  f.console.queueStep({{}, {Key::named(KeyName::escape), Key::named(KeyName::up), MemoryConsole::typedKey("\xC3\xA8")}});
  f.console.waitForInput();  // the step reaches the keyboard
  EXPECT_EQ(s.pollKey(), Key::named(KeyName::escape));
  EXPECT_EQ(s.pollKey(), Key::named(KeyName::up));
  const std::optional<Key> typed = s.pollKey();
  // Stops the test on an empty result, because the next line dereferences it.
  ASSERT_TRUE(typed.has_value());
  EXPECT_TRUE(typed->types(U'\u00E8'));
  EXPECT_FALSE(s.pollKey().has_value());
}

TEST(MemoryConsole, EachScriptedKeyIsTheKeyItsBytesStandFor) {
  MemoryConsole console;
  console.queueLine("a\xC3\xA8\xE2\x82\xAC");  // a, e-grave, the euro sign, then Enter
  console.queueKey("\x1b");
  // Byte 0x1A is 26, the place of z in the alphabet, so it is expected as Ctrl+Z.
  console.queueKey("\x1a");
  console.queueKey("\x08");
  const auto character = [](char32_t c) {
    Key key;
    key.character = c;
    return key;
  };
  const Key expected[] = {character(U'a'),
                          character(U'\u00E8'),
                          character(U'\u20AC'),
                          Key::named(KeyName::enter),
                          Key::named(KeyName::escape),
                          Key::control(U'z'),
                          Key::named(KeyName::backspace)};
  // One wait for each queued step: the line with its Enter is one step and the three single keys
  // are three more. The polls below then find all seven keys in order.
  for (int step = 0; step < 4; ++step) console.waitForInput();
  for (const Key& key : expected) EXPECT_EQ(console.pollKey(), key);
  EXPECT_FALSE(console.pollKey().has_value());
}

TEST(TextScreen, BeepLeavesScreenAndCursor) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  s.moveCursor(4, 4);
  // A copy, not a reference: a reference would compare the cells with themselves after the beep.
  const auto before = s.buffer().cells;
  s.beep();
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(s.buffer().cells, before);
  EXPECT_EQ(s.cursorRow(), 4);
}

TEST(TextScreen, ReadLineEchoesTypedTextAndReturnsItAsTyped) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  const auto typed = MemoryConsole::typedKey;
  f.console.queueStep({{}, {typed("a"), typed("x"), typed("\x7f"), typed("\xC3\xA0"), Key::named(KeyName::left), typed("\x01"),
                            typed("\r")}});
  s.moveCursor(25, 1);
  const std::string line = s.readLine("File ? ");
  EXPECT_EQ(line, "a\xC3\xA0") << "backspace deleted x; the arrow and Ctrl+A typed nothing";
  // The prompt fills columns 1-7, so the two kept characters stand at 8 and 9 and the cursor at
  // 10. The accented letter is one byte, 0x85, on the screen but two in the returned line.
  EXPECT_EQ(textAt(s, 25, 1, 10), "File ? a\x85 ");
  // Enter ends the line without moving to a new row; on row 25 that would scroll the screen.
  EXPECT_EQ(s.cursorRow(), 25);
  EXPECT_EQ(s.cursorColumn(), 10);
  EXPECT_FALSE(s.buffer().cursorVisible);
  EXPECT_EQ(f.console.beeps(), 0);
}

// The typed line is what the row shows: a character with no glyph of its
// own is refused with a beep, never echoed as a look-alike.
TEST(TextScreen, ReadLineTakesOnlyCharactersTheScreenCanShow) {
  struct Case {
    const char* name;
    std::vector<Key> keys;  // Enter follows
    std::string line;
    std::string echo;  // code page 437, from column 8
    int beeps;
    std::function<std::string(char32_t)> charset = nullptr;  // UTF-8 unless set
  };
  const auto typed = MemoryConsole::typedKey;
  // ISO 8859-15: e grave where Latin-1 has it, the euro sign where Latin-1 has its currency sign.
  const auto latin9 = [](char32_t c) {
    if (c == U'\u00E8') return std::string("\xE8");
    if (c == U'\u20AC') return std::string("\xA4");
    // An empty result says that the charset has no bytes for the character, and the line then
    // refuses it with a beep.
    return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string();
  };
  // The beeps count the refused characters. A character must pass two tests, a glyph on the screen
  // and bytes in the charset: the pound sign is taken under UTF-8 and refused under latin9, though
  // its glyph is the same.
  const Case cases[] = {
      {"Italian letters", {typed("p"), typed("\xC3\xB2"), typed("\xC3\xA8"), typed("\xC3\xA9"), typed("\xC3\xAC"),
                           typed("\xC3\xB9"), typed("\xC3\xA0")},
       "p\xC3\xB2\xC3\xA8\xC3\xA9\xC3\xAC\xC3\xB9\xC3\xA0", "p\x95\x8A\x82\x8D\x97\x85", 0},
      {"the euro sign", {typed("a"), typed("\xE2\x82\xAC"), typed("b")}, "ab", "ab", 1},
      {"a capital E grave, which has no glyph", {typed("\xC3\x88")}, "", "", 1},
      {"a box-drawing bar and a pound sign", {typed("\xE2\x94\x82"), typed("\xC2\xA3")}, "\xE2\x94\x82\xC2\xA3",
       "\xB3\x9C", 0},
      {"an e grave and a euro sign in a one-byte locale encoding (ISO 8859-15)",
       {Key::typed(U'\u00E8'), Key::typed(U'\u20AC')}, "\xE8", "\x8A", 1, latin9},
      // Shown, but the locale's charset has no bytes for it: no name could hold it.
      {"a pound sign in that charset", {typed("a"), typed("\xC2\xA3")}, "a", "a", 1, latin9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleFixture f;
    // Must come before the line is read, since the charset decides both which keys are taken and
    // which bytes are returned: the e grave comes back as 0xE8 but shows as 0x8A.
    if (c.charset) f.console.setCharset(c.charset);
    TextScreen& s = f.state.screen;
    MemoryConsole::Step step{{}, c.keys};
    step.keys.push_back(typed("\r"));
    f.console.queueStep(std::move(step));
    s.moveCursor(25, 1);
    EXPECT_EQ(s.readLine("File ? "), c.line);
    // Compares one cell more than the echo, so a refused character that was drawn anyway would
    // show up in place of the blank.
    EXPECT_EQ(textAt(s, 25, 8, int(c.echo.size()) + 1), c.echo + " ");
    EXPECT_EQ(s.cursorColumn(), 8 + int(c.echo.size()));
    EXPECT_EQ(f.console.beeps(), c.beeps);
  }
}

TEST(TextScreen, ReadLineStopsAtColumn80AndNeverScrolls) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  s.moveCursor(1, 1);
  s.writeText("top");
  // The prompt leaves 80 - 7 = 73 columns, so of 90 characters 73 are kept and 90 - 73 = 17 are
  // refused.
  f.console.queueLine(std::string(90, 'n'));
  s.moveCursor(25, 1);
  const std::string line = s.readLine("File ? ");
  EXPECT_EQ(line, std::string(73, 'n'));
  EXPECT_EQ(f.console.beeps(), 17) << "one for each character that did not fit";
  EXPECT_EQ(textAt(s, 25, 78, 3), "nnn");
  EXPECT_EQ(textAt(s, 1, 1, 3), "top");
  EXPECT_EQ(s.cursorRow(), 25);
}

// A line may start with text typed in, taken as if typed: edited with
// Backspace, cut at the row's end or at a character the screen cannot show
// (what follows it would stand in its place), never with a beep.
TEST(TextScreen, ReadLineMayStartWithTextTypedIn) {
  const auto typed = MemoryConsole::typedKey;
  const struct {
    const char* name;
    std::string startText;
    std::vector<Key> keys;  // Enter follows
    std::string line;
    std::string echo;  // code page 437, from column 8
    bool cut;
  } cases[] = {
      {"kept as it is", "Ferr\xC3\xA8 Anna", {}, "Ferr\xC3\xA8 Anna", "Ferr\x8A Anna", false},
      {"edited", "Rossi", {typed("\x7f"), typed("\x7f"), typed("x")}, "Rosx", "Rosx", false},
      {"erased", "ab", {typed("\x7f"), typed("\x7f"), typed("\x7f")}, "", "", false},
      {"cut at the euro sign", "ab\xE2\x82\xAC cd", {}, "ab", "ab", true},
      {"cut at the row's end", std::string(80, 'n'), {}, std::string(73, 'n'), std::string(73, 'n'), true},
      {"just fitting", std::string(73, 'n'), {}, std::string(73, 'n'), std::string(73, 'n'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleFixture f;
    TextScreen& s = f.state.screen;
    MemoryConsole::Step step{{}, c.keys};
    step.keys.push_back(typed("\r"));
    f.console.queueStep(std::move(step));
    s.moveCursor(25, 1);
    EXPECT_EQ(s.readLine("File ? ", c.startText), c.line);
    EXPECT_EQ(textAt(s, 25, 8, int(c.echo.size())), c.echo);
    EXPECT_EQ(s.lastEchoedLine().text, "File ? " + c.echo);
    // With no beep for a cut start text, this flag is how a caller can tell that the line began
    // with less than was given.
    EXPECT_EQ(s.lastEchoedLine().startTextCut, c.cut);
    EXPECT_EQ(f.console.beeps(), 0);
  }
  // Esc gives up a line started with text as any other.
  ConsoleFixture f;
  f.console.queueStep({{}, {typed("x"), typed("\x1b")}});
  f.state.screen.moveCursor(25, 1);
  EXPECT_EQ(f.state.screen.readLineOrEscape("File ? ", "ab"), std::nullopt);
  // Giving up returns no text but leaves the row as it was, with the typed x behind the start
  // text.
  EXPECT_EQ(textAt(f.state.screen, 25, 1, 10), "File ? abx");
}

TEST(TextScreen, BackspaceNeverErasesThePrompt) {
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  const auto typed = MemoryConsole::typedKey;
  // Both deletions come before any character is typed; if they reached the prompt, q would not
  // land in column 8.
  f.console.queueStep({{}, {typed("\x7f"), typed("\x7f"), typed("q"), typed("\r")}});
  s.moveCursor(25, 1);
  EXPECT_EQ(s.readLine("File ? "), "q");
  EXPECT_EQ(textAt(s, 25, 1, 8), "File ? q");
}

// Esc types nothing into a plain line; where the caller lets it, it gives
// the line up and the keys after it are left for the program.
TEST(TextScreen, EscGivesUpOnlyALineThatAllowsIt) {
  const auto typed = MemoryConsole::typedKey;
  // Both halves run on these same keys, so the different results come from the call alone. The
  // keys after Enter or Esc show where each reading stopped.
  const MemoryConsole::Step keys{{}, {typed("a"), typed("b"), typed("\x1b"), typed("c"), typed("\r"), typed("d")}};
  {
    ConsoleFixture f;
    f.console.queueStep(keys);
    f.state.screen.moveCursor(25, 1);
    EXPECT_EQ(f.state.screen.readLine("File ? "), "abc");
    // The plain line read on past Esc up to Enter, so only d is left.
    EXPECT_EQ(f.state.screen.pollKey(), typed("d"));
  }
  ConsoleFixture f;
  TextScreen& s = f.state.screen;
  f.console.queueStep(keys);
  s.moveCursor(25, 1);
  EXPECT_EQ(s.readLineOrEscape("File ? "), std::nullopt);
  EXPECT_EQ(textAt(s, 25, 1, 10), "File ? ab ");
  EXPECT_FALSE(s.buffer().cursorVisible);
  // Esc ended the reading at once, so c, the key right after it, is the next one polled.
  EXPECT_EQ(s.pollKey(), typed("c"));
  EXPECT_EQ(f.console.beeps(), 0);
}

}  // namespace
}  // namespace orario
