// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "terminal/output_capabilities.h"

namespace orario {

// How one code page 437 code is shown.
struct Glyph {
  std::string bytes;       // what is sent: never a control byte
  bool alternate = false;  // in the terminal's line-drawing set (between smacs and rmacs)
  bool inverse = false;    // a full block without one: a blank in reverse video
  // Shows the same in and out of the line-drawing set: sent in either.
  bool eitherCharset = false;
  bool operator==(const Glyph&) const = default;
};

// The bytes that show each code page 437 code on this terminal: UTF-8 in a
// UTF-8 locale; otherwise frames and blocks from the terminal's line-drawing
// set (acsc), every other glyph in the locale's charset where it has it,
// else a plain ASCII look-alike. Every blank (codes 0, 32 and 255) is sent
// as a space.
//
// In a UTF-8 locale on a terminal that draws its line-drawing set there
// (`lineDrawingInUtf8`, see line_drawing_rule.h), the glyphs that set has
// as they are, the single lines, come from it as one byte instead of three,
// and the blanks and the ASCII characters it leaves as they are (below
// 0x5F, none that acsc names) may be sent in either.
struct GlyphTable {
  std::array<Glyph, 256> glyphs;
  bool usesAlternateCharset = false;
  const Glyph& operator[](std::uint8_t code) const { return glyphs[code]; }
};

// `toLocaleCharset` gives a character's bytes in the locale's charset, or
// nothing when the charset lacks it; only a single byte 0xA0-0xFF is taken
// from it (a wider form might take two cells, and a byte below is either
// plain ASCII or a control).
GlyphTable glyphTable(const OutputCapabilities& capabilities, bool utf8Locale,
                      const std::function<std::string(char32_t)>& toLocaleCharset, bool lineDrawingInUtf8 = false);

// The full block, the free-cell marks' glyph.
constexpr std::uint8_t fullBlockCode = 0xDB;

// Codes 0, 32 and 255 all show as an empty cell.
constexpr bool isBlankCode(std::uint8_t code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

}  // namespace orario
