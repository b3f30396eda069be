// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/glyph_table.h"

#include <string_view>

#include "screen/cp437.h"

namespace orario {

namespace {

// The line-drawing character (as in the terminal's acsc) that stands for
// each of the codes 0xB0-0xDB; double lines become single ones, the three
// shades the checkerboard. 0 where there is none.
constexpr char lineDrawing[] = {
    'a', 'a', 'a', 'x', 'u', 'u', 'u', 'k', 'k', 'u', 'x', 'k', 'j', 'j', 'j', 'k',  // 0xB0
    'm', 'v', 'w', 't', 'q', 'n', 't', 't', 'm', 'l', 'v', 'w', 't', 'q', 'n', 'v',  // 0xC0
    'v', 'w', 'w', 'm', 'm', 'l', 'l', 'n', 'n', 'j', 'l', '0',                      // 0xD0-0xDB
};

// The codes whose line-drawing character the terminal shows as the very
// glyph Unicode gives them: the single lines. Not the full block: the
// set's block ('0') is no VT100 character, xterm's acsc has none, and tmux
// draws it as a narrower one.
constexpr std::string_view sameInLineDrawingSet = "\xB3\xB4\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xD9\xDA";

// A plain ASCII character that looks like each code 0x80-0xFF, and like
// the picture glyphs of codes 0-31 and 127.
constexpr std::string_view highLookAlikes =
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--%%!<>"   // 0xA0
    ".:#|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#_||-"   // 0xD0
    "aBGnEoutOOOd8oen"   // 0xE0
    "=+><()/~o..vn2# ";  // 0xF0
constexpr std::string_view lowLookAlikes = " oov****#o#o+dd*><|!PS-|^v><L-^v";

char lookAlike(std::uint8_t code) {
  if (code >= 0x80) return highLookAlikes[code - 0x80];
  if (code < 0x20) return lowLookAlikes[code];
  if (code == 0x7F) return '^';
  return static_cast<char>(code);
}

// The terminal's own character for a line-drawing one, from its acsc pairs.
char fromAcsc(std::string_view acsc, char wanted) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == wanted) return acsc[i + 1];
  }
  return 0;
}

bool printable(unsigned char byte) { return (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0; }

// In UTF-8, on a terminal that draws its line-drawing set: the set's own
// byte where it has the glyph as it is, else the UTF-8 glyph, which is
// taken out of the set (one emulator draws the set's characters after a
// UTF-8 one as plain ASCII) unless it is a blank or an ASCII character that
// the set leaves as it is: below 0x5F, and none the terminal's acsc sends.
Glyph inUtf8WithLineDrawing(std::uint8_t code, const OutputCapabilities& caps) {
  if (sameInLineDrawingSet.find(static_cast<char>(code)) != std::string_view::npos) {
    const char shown = fromAcsc(caps.acsc, lineDrawing[code - 0xB0]);
    if (shown > 0x20 && shown < 0x7F) return {std::string(1, shown), true};
  }
  Glyph glyph;
  appendUtf8(glyph.bytes, unicodeFromCp437(code));
  const char only = glyph.bytes[0];
  bool sentByTheSet = false;
  for (std::size_t i = 1; i < caps.acsc.size(); i += 2) sentByTheSet |= caps.acsc[i] == only;
  glyph.eitherCharset = glyph.bytes.size() == 1 && only >= 0x20 && only < 0x5F && !sentByTheSet;
  return glyph;
}

Glyph withoutUtf8(std::uint8_t code, const OutputCapabilities& caps, bool lineDrawingSet,
                  const std::function<std::string(char32_t)>& toLocaleCharset) {
  if (code > 0x20 && code < 0x7F) return {std::string(1, static_cast<char>(code))};
  if (code >= 0xB0 && code <= 0xDB && lineDrawingSet) {
    const char shown = fromAcsc(caps.acsc, lineDrawing[code - 0xB0]);
    if (shown != 0 && printable(static_cast<unsigned char>(shown))) return {std::string(1, shown), true};
  }
  if (code == 0xDB && !caps.rev.empty()) return {" ", false, true};
  if (toLocaleCharset) {
    const std::string bytes = toLocaleCharset(unicodeFromCp437(code));
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) >= 0xA0) return {bytes};
  }
  return {std::string(1, lookAlike(code))};
}

}  // namespace

GlyphTable glyphTable(const OutputCapabilities& caps, bool utf8Locale,
                      const std::function<std::string(char32_t)>& toLocaleCharset, bool lineDrawingInUtf8) {
  GlyphTable table;
  const bool lineDrawingSet = !caps.acsc.empty() && !caps.smacs.empty() && !caps.rmacs.empty();
  const bool utf8WithLineDrawing = utf8Locale && lineDrawingSet && lineDrawingInUtf8;
  for (int i = 0; i < 256; ++i) {
    const auto code = static_cast<std::uint8_t>(i);
    Glyph& glyph = table.glyphs[code];
    if (isBlankCode(code)) {
      glyph.bytes.assign(1, ' ');
      glyph.eitherCharset = utf8WithLineDrawing;
    } else if (utf8WithLineDrawing) {
      glyph = inUtf8WithLineDrawing(code, caps);
    } else if (utf8Locale) {
      appendUtf8(glyph.bytes, unicodeFromCp437(code));
    } else {
      glyph = withoutUtf8(code, caps, lineDrawingSet, toLocaleCharset);
    }
    table.usesAlternateCharset |= glyph.alternate;
  }
  return table;
}

}  // namespace orario
