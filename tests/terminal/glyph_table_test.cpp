// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/glyph_table.h"

#include <gtest/gtest.h>

#include "terminfo_tables.h"

namespace orario {
namespace {

using testing::capabilitiesOf;

// A latin-1 locale: every character up to U+00FF is its own byte.
std::string latin1(char32_t c) { return c < 0x100 ? std::string(1, static_cast<char>(c)) : std::string(); }
// The C locale: ASCII only.
std::string ascii(char32_t c) { return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string(); }

const std::vector<const testing::TerminfoTable*> terminals = {
    &testing::xterm256Colour(), &testing::xterm(),        &testing::screen256Colour(),
    &testing::tmux256Colour(),  &testing::linuxConsole(), &testing::vt220()};

TEST(GlyphTable, Utf8LocaleSendsTheUnicodeGlyphOfEachCode) {
  // Code page 437 as the Unicode standard maps it (the picture glyphs of the
  // control codes as in the console's font).
  const struct {
    std::uint8_t code;
    const char* utf8;
  } cases[] = {
      {0xB3, "\u2502"}, {0xB8, "\u2555"}, {0xBE, "\u255B"}, {0xCD, "\u2550"}, {0xCF, "\u2567"}, {0xD1, "\u2564"},
      {0xD4, "\u2558"}, {0xD5, "\u2552"}, {0xDA, "\u250C"}, {0xC5, "\u253C"}, {0xB0, "\u2591"}, {0xDB, "\u2588"},
      {0xDC, "\u2584"}, {0xDD, "\u258C"}, {0xDE, "\u2590"}, {0xDF, "\u2580"}, {0x01, "\u263A"}, {0x0D, "\u266A"},
      {0x1B, "\u2190"}, {0x7F, "\u2302"}, {0x82, "\u00E9"}, {0x85, "\u00E0"}, {0x8A, "\u00E8"}, {0x9C, "\u00A3"},
      {0xE1, "\u00DF"}, {0xE3, "\u03C0"}, {0xF8, "\u00B0"}, {0xFE, "\u25A0"}, {'A', "A"},       {'~', "~"},
      // every blank as a plain space
      {0x00, " "},      {0x20, " "},      {0xFF, " "},
  };
  for (const auto* terminal : {&testing::xterm256Colour(), &testing::vt220()}) {
    const GlyphTable table = glyphTable(capabilitiesOf(*terminal), true, latin1);
    EXPECT_FALSE(table.usesAlternateCharset);
    for (const auto& c : cases) {
      EXPECT_EQ(table[c.code], (Glyph{c.utf8})) << terminal->name << " code " << int(c.code);
    }
  }
}

TEST(GlyphTable, InUtf8OnATerminalThatDrawsTheLineDrawingSetItsSingleLinesComeFromIt) {
  // Only the glyphs the set has as they are: double lines, shades and the
  // block stay UTF-8.
  const struct {
    std::uint8_t code;
    Glyph glyph;
  } cases[] = {
      {0xB3, {"x", true}}, {0xB4, {"u", true}}, {0xBF, {"k", true}}, {0xC0, {"m", true}}, {0xC1, {"v", true}},
      {0xC2, {"w", true}}, {0xC3, {"t", true}}, {0xC4, {"q", true}}, {0xC5, {"n", true}}, {0xD9, {"j", true}},
      {0xDA, {"l", true}}, {0xCD, {"\u2550"}},  {0xBA, {"\u2551"}},  {0xD5, {"\u2552"}},  {0xBE, {"\u255B"}},
      {0xB1, {"\u2592"}},  {0xDB, {"\u2588"}},  {0x82, {"\u00E9"}},
      // ASCII the set leaves as it is may stay in it; from 0x5F it may not
      {'A', {"A", false, false, true}},  {'0', {"0", false, false, true}}, {'?', {"?", false, false, true}},
      {'^', {"^", false, false, true}},  {0x00, {" ", false, false, true}}, {' ', {" ", false, false, true}},
      {'_', {"_"}},  {'a', {"a"}},  {'x', {"x"}},  {'~', {"~"}},
  };
  const GlyphTable table = glyphTable(capabilitiesOf(testing::xterm256Colour()), true, latin1, true);
  EXPECT_TRUE(table.usesAlternateCharset);
  for (const auto& c : cases) EXPECT_EQ(table[c.code], c.glyph) << "code " << int(c.code);

  // What the terminal's acsc sends in the set is set apart as well (tmux
  // draws '0' as a block there, '+' as an arrow).
  const GlyphTable tmux = glyphTable(capabilitiesOf(testing::tmux256Colour()), true, latin1, true);
  EXPECT_EQ(tmux[0xB3], (Glyph{"x", true}));
  EXPECT_EQ(tmux['0'], (Glyph{"0"}));
  EXPECT_EQ(tmux['+'], (Glyph{"+"}));
  EXPECT_EQ(tmux['1'], (Glyph{"1", false, false, true}));

  // Without the set, or where the terminal is not known to draw it: UTF-8 as ever.
  OutputCapabilities none = capabilitiesOf(testing::xterm256Colour());
  none.smacs.clear();
  for (const GlyphTable& utf8 : {glyphTable(none, true, latin1, true),
                                 glyphTable(capabilitiesOf(testing::xterm256Colour()), true, latin1, false)}) {
    EXPECT_FALSE(utf8.usesAlternateCharset);
    EXPECT_EQ(utf8[0xB3], (Glyph{"\u2502"}));
    EXPECT_EQ(utf8['A'], (Glyph{"A"}));
  }
}

TEST(GlyphTable, WithoutUtf8FramesAndBlocksComeFromTheLineDrawingSet) {
  // The VT100 line-drawing letters: double lines drawn single.
  const struct {
    std::uint8_t code;
    char letter;
  } cases[] = {
      {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xDA, 'l'}, {0xD5, 'l'}, {0xC9, 'l'}, {0xBF, 'k'},
      {0xB8, 'k'}, {0xC0, 'm'}, {0xD4, 'm'}, {0xD9, 'j'}, {0xBE, 'j'}, {0xC3, 't'}, {0xB4, 'u'}, {0xC2, 'w'},
      {0xD1, 'w'}, {0xC1, 'v'}, {0xCF, 'v'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'},
  };
  for (const auto* terminal : terminals) {
    const GlyphTable table = glyphTable(capabilitiesOf(*terminal), false, ascii);
    EXPECT_TRUE(table.usesAlternateCharset) << terminal->name;
    for (const auto& c : cases) {
      EXPECT_EQ(table[c.code], (Glyph{std::string(1, c.letter), true})) << terminal->name << " code " << int(c.code);
    }
  }
}

TEST(GlyphTable, TheFullBlockIsTheTerminalsOwnOrAReverseBlank) {
  const struct {
    const testing::TerminfoTable* terminal;
    Glyph block;
  } cases[] = {
      {&testing::linuxConsole(), {"0", true}},     {&testing::screen256Colour(), {"0", true}},
      {&testing::tmux256Colour(), {"0", true}},    {&testing::xterm256Colour(), {" ", false, true}},
      {&testing::vt220(), {" ", false, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(glyphTable(capabilitiesOf(*c.terminal), false, ascii)[0xDB], c.block);
}

TEST(GlyphTable, TheTerminalsOwnLettersAndMissingOnes) {
  // A terminal whose set has its horizontal line on 'D' and no corners.
  OutputCapabilities caps = capabilitiesOf(testing::vt220());
  caps.acsc = "qDxx";
  const GlyphTable table = glyphTable(caps, false, ascii);
  EXPECT_EQ(table[0xC4], (Glyph{"D", true}));
  EXPECT_EQ(table[0xB3], (Glyph{"x", true}));
  EXPECT_EQ(table[0xDA], (Glyph{"+"}));
  EXPECT_EQ(table[0xB0], (Glyph{"."}));

  // No line-drawing set at all, no reverse video: plain look-alikes.
  caps.acsc.clear();
  caps.rev.clear();
  const GlyphTable plain = glyphTable(caps, false, ascii);
  EXPECT_FALSE(plain.usesAlternateCharset);
  const struct {
    std::uint8_t code;
    const char* bytes;
  } lookAlikes[] = {
      {0xB3, "|"}, {0xC4, "-"}, {0xCD, "="}, {0xD5, "+"}, {0xB8, "+"}, {0xDB, "#"}, {0xDC, "_"}, {0xDF, "-"},
      {0xDD, "|"}, {0x82, "e"}, {0x8E, "A"}, {0x01, "o"}, {0x18, "^"}, {0x7F, "^"}, {0xF8, "o"}, {0xE3, "n"},
  };
  for (const auto& c : lookAlikes) EXPECT_EQ(plain[c.code], (Glyph{c.bytes})) << "code " << int(c.code);
}

TEST(GlyphTable, OtherGlyphsInTheLocalesCharsetWhereItHasThem) {
  const GlyphTable table = glyphTable(capabilitiesOf(testing::xterm()), false, latin1);
  EXPECT_EQ(table[0x82], (Glyph{"\xE9"}));  // é
  EXPECT_EQ(table[0x9C], (Glyph{"\xA3"}));  // £
  EXPECT_EQ(table[0xE1], (Glyph{"\xDF"}));  // ß
  EXPECT_EQ(table[0xF8], (Glyph{"\xB0"}));  // °
  EXPECT_EQ(table[0xE3], (Glyph{"n"}));     // π: latin-1 has none
  EXPECT_EQ(table[0xB3], (Glyph{"x", true}));
  EXPECT_EQ(table[0xDC], (Glyph{"_"}));     // no half block in either

  // What a charset gives as a control, as more than one byte, or as plain
  // ASCII is not taken.
  for (const std::string answer : {"\x85", "\xC3\xA9", "\x1B", "e"}) {
    const GlyphTable refused = glyphTable(capabilitiesOf(testing::xterm()), false, [&](char32_t) { return answer; });
    EXPECT_EQ(refused[0x82], (Glyph{"e"}));
  }
}

TEST(GlyphTable, NeverAControlByte) {
  for (const auto* terminal : terminals) {
    for (const bool utf8 : {true, false}) {
      for (const auto convert : {latin1, ascii}) {
        for (const bool lineDrawing : {false, true}) {
          const GlyphTable table = glyphTable(capabilitiesOf(*terminal), utf8, convert, lineDrawing);
          for (int code = 0; code < 256; ++code) {
            const std::string& bytes = table[static_cast<std::uint8_t>(code)].bytes;
            ASSERT_FALSE(bytes.empty()) << terminal->name << " code " << code;
            for (const char c : bytes) {
              const auto b = static_cast<unsigned char>(c);
              EXPECT_FALSE(b < 0x20 || b == 0x7F) << terminal->name << " code " << code;
              EXPECT_FALSE(!utf8 && b >= 0x80 && b < 0xA0) << terminal->name << " code " << code;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace orario
