// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_pen.h"

#include <gtest/gtest.h>

#include "screen/attribute.h"
#include "terminfo_tables.h"

namespace orario {
namespace {

using testing::capabilitiesOf;

// Plays the part of the locale's encoder for glyphTable: ASCII comes back as one byte, and
// anything from 0x80 up as an empty string, meaning that it has no form there.
std::string ascii(char32_t c) { return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string(); }

// The two numberings swap the red and blue bits and keep green and brightness: PC 6 (binary 110)
// becomes 3 (011), and PC 9 (1001) becomes 12 (1100).
TEST(TerminalPen, PcColoursBecomeTheTerminalsNumbers) {
  // PC: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown; ANSI: 1 red,
  // 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan; the bright ones 8 higher.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminalColour(pc), expected[pc]) << "PC colour " << pc;
}

// The low four bits of an attribute are the foreground, the next three the background, the top one
// blink. 0x1E is thus 14 on 1, which becomes 11 on 4. With eight colours a bright foreground turns
// into its dark one plus bold, 3 with bold. Without colours both numbers are -1, and a background
// other than black is shown as reverse video.
TEST(TerminalPen, EachTerminalShowsACellWithWhatItHas) {
  const struct {
    const testing::TerminfoTable* terminal;
    std::uint8_t attribute;
    // The values stand for foreground, background, bold, blink and reverse, in that order; those
    // left out are off.
    Pen pen;
  } cases[] = {
      // yellow on blue, white on cyan, blinking light green on black, grey on red
      {&testing::xterm256Colour(), 0x1E, {11, 4}},
      {&testing::xterm256Colour(), 0x3F, {15, 6}},
      {&testing::xterm256Colour(), 0x8A, {10, 0, false, true}},
      {&testing::xterm256Colour(), 0x47, {7, 1}},
      {&testing::xterm(), 0x1E, {3, 4, true}},
      {&testing::xterm(), 0x8A, {2, 0, true, true}},
      {&testing::xterm(), 0x47, {7, 1}},
      {&testing::linuxConsole(), 0x3F, {7, 6, true}},
      {&testing::vt220(), 0x1E, {-1, -1, true, false, true}},
      {&testing::vt220(), 0x07, {-1, -1}},
      {&testing::vt220(), 0x8A, {-1, -1, true, true}},
  };
  for (const auto& c : cases) {
    const OutputCapabilities caps = capabilitiesOf(*c.terminal);
    const Look look = lookOf(Cell{'A', c.attribute}, paletteOf(caps), glyphTable(caps, true, ascii));
    EXPECT_EQ(look.pen, c.pen) << c.terminal->name << " attribute " << int(c.attribute);
    // The attribute changes the pen alone, never the letter.
    EXPECT_EQ(look.glyph, 'A');
  }
}

// When the terminal has no blink, the blink bit becomes reverse video and the pen's own blink
// stays off. The pointer turns reverse over once more, so a blinking cell under it looks plain:
// two reversals cancel out.
TEST(TerminalPen, WithoutBlinkABlinkingCellIsReverseVideo) {
  const OutputCapabilities caps = capabilitiesOf(testing::xterm256ColourWithoutBlink());
  const Palette palette = paletteOf(caps);
  const GlyphTable glyphs = glyphTable(caps, true, ascii);
  const struct {
    Cell cell;
    bool pointer;
    Look look;
  } cases[] = {
      {{'A', 0x8A}, false, {'A', {10, 0, false, false, true}}},  // a blinking name
      {{' ', 0x8A}, false, {' ', {10, 0, false, false, true}}},  // the blank after it too
      {{'A', 0x0A}, false, {'A', {10, 0}}},                      // not blinking: as it is
      {{'A', 0x8A}, true, {'A', {10, 0}}},                       // the pointer turns it back
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lookOf(c.cell, palette, glyphs, c.pointer), c.look) << int(c.cell.character) << " " << c.pointer;
  }
}

// A full block fills its cell with the foreground, so a blank with the colours swapped looks the
// same: 0x1C is 12 on 1, in terminal numbers 9 on 4, and comes out as a blank with pen 4, 9. With
// eight colours the bright foreground needs bold, which a swapped background could not carry, so
// the block or reverse video is used instead.
TEST(TerminalPen, FullBlocksAndThePointerAreReverseVideo) {
  const OutputCapabilities xterm256 = capabilitiesOf(testing::xterm256Colour());
  const OutputCapabilities xterm = capabilitiesOf(testing::xterm());
  const OutputCapabilities vt220 = capabilitiesOf(testing::vt220());
  // Builds palette and glyph table anew for each cell, so cases with different terminals and
  // locales cannot affect each other.
  const auto look = [](const OutputCapabilities& caps, bool utf8, Cell cell, bool pointer) {
    return lookOf(cell, paletteOf(caps), glyphTable(caps, utf8, ascii), pointer);
  };
  const struct {
    const char* what;
    Look shown, expected;
  } cases[] = {
      // With sixteen colours a mark's block is a blank on its colour, in either locale.
      {"sixteen colours", look(xterm256, true, {0xDB, 0x0A}, false), {' ', {0, 10}}},
      {"sixteen colours, no UTF-8", look(xterm256, false, {0xDB, 0x0A}, false), {' ', {0, 10}}},
      {"sixteen colours, on blue", look(xterm256, true, {0xDB, 0x1C}, false), {' ', {4, 9}}},
      // A blinking block keeps its glyph: a blank would not blink.
      {"a blinking block", look(xterm256, true, {0xDB, 0x8A}, false), {0xDB, {10, 0, false, true}}},
      // Eight colours: the block itself, or a blank in reverse video without one.
      {"eight colours", look(xterm, true, {0xDB, 0x0A}, false), {0xDB, {2, 0, true}}},
      {"eight colours, no UTF-8", look(xterm, false, {0xDB, 0x0A}, false), {' ', {2, 0, true, false, true}}},
      {"no colours", look(vt220, false, {0xDB, 0x0A}, false), {' ', {-1, -1, true, false, true}}},
      // The pointer turns reverse video over, whatever is under it.
      {"pointer on a blank", look(xterm256, true, {' ', 0x07}, true), {' ', {7, 0, false, false, true}}},
      {"pointer on a mark", look(xterm256, false, {0xDB, 0x0A}, true), {' ', {0, 10, false, false, true}}},
      {"pointer on a reverse block", look(xterm, false, {0xDB, 0x0A}, true), {' ', {2, 0, true}}},
      {"pointer, no colours", look(vt220, true, {'A', 0x3F}, true), {'A', {-1, -1, true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected) << c.what;
}

// showsTheSame compares what is seen, not the fields. A plain blank shows its background alone, so
// its foreground, bold and blink do not count; a reversed blank shows its foreground, so there the
// background does not count.
TEST(TerminalPen, WhichCellsShowTheSame) {
  const struct {
    Look a, b;
    bool same;
  } cases[] = {
      {{'A', {7, 0}}, {'A', {7, 0}}, true},
      {{'A', {7, 0}}, {'B', {7, 0}}, false},
      {{'A', {7, 0}}, {'A', {15, 0}}, false},
      {{'A', {7, 0}}, {'A', {7, 0, false, true}}, false},
      // a blank: only what fills it
      {{' ', {7, 0}}, {' ', {15, 0, true, true}}, true},
      {{' ', {7, 0}}, {' ', {7, 4}}, false},
      {{' ', {7, 0}}, {' ', {7, 0, false, false, true}}, false},
      {{' ', {10, 0, false, false, true}}, {' ', {10, 4, false, false, true}}, true},
      // in reverse video the blank is its foreground, blinking or not
      {{' ', {10, 0, false, false, true}}, {' ', {10, 0, false, true, true}}, false},
      {{' ', {10, 0, false, false, true}}, {' ', {12, 0, false, false, true}}, false},
      {{' ', {2, 0, true, false, true}}, {' ', {2, 0, false, false, true}}, false},
      // a cell the terminal may show anything in
      {{unknownGlyph, {7, 0}}, {unknownGlyph, {7, 0}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showsTheSame(c.a, c.b), c.same) << int(c.a.glyph) << " fg " << int(c.a.pen.foreground) << " / " << int(c.b.glyph)
                                              << " fg " << int(c.b.pen.foreground);
    // The order of the two looks must not matter.
    EXPECT_EQ(showsTheSame(c.b, c.a), c.same);
  }
  // Codes 0, 32 and 255 are one blank.
  const OutputCapabilities caps = capabilitiesOf(testing::xterm256Colour());
  // All three cells have a black background. The second is white and the third blinking yellow,
  // but in a blank neither can be seen.
  const GlyphTable glyphs = glyphTable(caps, true, ascii);
  const Look space = lookOf(Cell{' ', 0x07}, paletteOf(caps), glyphs);
  EXPECT_TRUE(showsTheSame(space, lookOf(Cell{0x00, 0x0F}, paletteOf(caps), glyphs)));
  EXPECT_TRUE(showsTheSame(space, lookOf(Cell{0xFF, 0x8E}, paletteOf(caps), glyphs)));
}

// Only what differs between the two pens is sent: from 7 on 0 to 7 on 4 just the background, 44.
// Foregrounds 8 to 15 are sent as 90 to 97, so 11 becomes 93. Switching off bold, blink or
// reverse, or going back to a default colour, takes a reset; the 0 then comes first and the
// colours still wanted are stated again, even unchanged ones.
TEST(TerminalPen, ColourChangesAreMergedIntoOneSequence) {
  const struct {
    const testing::TerminfoTable* terminal;
    // No value means that the terminal's present state is unknown, so the change starts with a
    // reset.
    std::optional<Pen> from;
    Pen to;
    const char* bytes;
  } cases[] = {
      {&testing::xterm256Colour(), std::nullopt, {11, 4}, "\033[0;93;44m"},
      {&testing::xterm256Colour(), Pen{7, 0}, {7, 4}, "\033[44m"},
      {&testing::xterm256Colour(), Pen{11, 4}, {15, 6}, "\033[97;46m"},
      {&testing::xterm256Colour(), Pen{11, 4}, {11, 4}, ""},
      {&testing::xterm256Colour(), Pen{7, 0}, {10, 0, false, true}, "\033[5;92m"},
      {&testing::xterm256Colour(), Pen{10, 0, false, true}, {10, 0}, "\033[0;92;40m"},
      {&testing::xterm256Colour(), Pen{10, 0}, {10, 0, false, false, true}, "\033[7m"},
      {&testing::xterm256Colour(), Pen{7, 0}, {-1, 0}, "\033[0;40m"},
      {&testing::xterm256Colour(), Pen{7, 0}, {}, "\033[0m"},
      {&testing::xterm(), Pen{7, 0}, {3, 4, true}, "\033[1;33;44m"},
      {&testing::xterm(), Pen{3, 4, true}, {2, 4}, "\033[0;32;44m"},
      {&testing::screen256Colour(), std::nullopt, {8, 0}, "\033[0;90;40m"},
      {&testing::linuxConsole(), Pen{7, 0}, {6, 0, true, true}, "\033[1;5;36m"},
      {&testing::vt220(), std::nullopt, {-1, -1, true, false, true}, "\033[0;1;7m"},
      {&testing::vt220(), Pen{-1, -1, true, false, true}, {-1, -1, true}, "\033[0;1m"},
  };
  for (const auto& c : cases) {
    // The pen before is passed in with each call, so change has no need to remember what was sent
    // last.
    const PenChanges pens(capabilitiesOf(*c.terminal));
    EXPECT_TRUE(pens.merged());
    EXPECT_EQ(pens.change(c.from, c.to), c.bytes) << c.terminal->name;
  }
}

// One string that is not an SGR sequence turns merging off for all of them. The capabilities are
// then sent whole, in the order reset, bold, foreground, background.
TEST(TerminalPen, StringsThatAreNoSgrSequenceAreSentOneByOne) {
  OutputCapabilities caps = capabilitiesOf(testing::xterm256Colour());
  // Must be set before PenChanges is built from the capabilities.
  caps.bold = "\033B";  // not "ESC [ ... m": nothing can be merged
  const PenChanges pens(caps);
  EXPECT_FALSE(pens.merged());
  EXPECT_EQ(pens.change(std::nullopt, {11, 4, true}), "\033(B\033[m\033B\033[93m\033[44m");
  // Unmerged changes still leave out what stays the same: bold and background are not sent again.
  EXPECT_EQ(pens.change(Pen{11, 4, true}, {12, 4, true}), "\033[94m");
}

}  // namespace
}  // namespace orario
