// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "screen/screen_buffer.h"
#include "terminal/glyph_table.h"
#include "terminal/output_capabilities.h"

namespace orario {

// What the terminal draws the next characters with.
// Three bytes: the renderer keeps a look of every cell.
struct Pen {
  std::int8_t foreground = -1;  // the terminal's colour number 0-15; -1 its own default (or no colours)
  std::int8_t background = -1;
  bool bold : 1 = false;
  bool blink : 1 = false;
  bool reverse : 1 = false;
  // The rest of the byte set too, so that two pens are the same when their
  // three bytes are: compared at once, as the renderer does for every cell.
  std::uint8_t unused : 5 = 0;
  friend bool operator==(const Pen& a, const Pen& b) { return std::memcmp(&a, &b, sizeof(Pen)) == 0; }
};
static_assert(sizeof(Pen) == 3);

// How the terminal shows the sixteen colours: all of them, eight with bold
// for the bright foregrounds, or none (reverse video for a coloured
// background, bold for a bright foreground).
enum class ColourDepth { none, eight, sixteen };

struct Palette {
  ColourDepth depth = ColourDepth::none;
  bool blink = false;    // the terminal blinks; where it cannot, a blinking cell is reverse video
  bool bold = false;
  bool reverse = false;
};

Palette paletteOf(const OutputCapabilities& capabilities);

// The terminal's number for a PC colour 0-15: the PC counts blue as 1 and
// red as 4, the terminal the other way round (likewise cyan and brown).
int terminalColour(int pcColour);

// A cell as the terminal shows it.
struct Look {
  std::uint8_t glyph = 0;  // code page 437 code, every blank as 32; 0 for a cell not known
  Pen pen;
  // Four bytes, every one of them set: compared at once.
  friend bool operator==(const Look& a, const Look& b) { return std::memcmp(&a, &b, sizeof(Look)) == 0; }
};
static_assert(sizeof(Look) == 4);

constexpr std::uint8_t unknownGlyph = 0;

// The look of a cell; `pointer`: the keyboard pointer stands on it and
// shows it in reverse video. With sixteen colours a full block that does
// not blink is a blank on a background of its colour: one byte, not three.
Look lookOf(const Cell& cell, const Palette& palette, const GlyphTable& glyphs, bool pointer = false);

// The looks of every cell worked out once: a look follows from the cell's
// attribute, whether its glyph shows as itself, as a blank, as a blank in
// reverse video or is the full block, and whether the pointer stands on it.
class LookTable {
 public:
  LookTable(const Palette& palette, const GlyphTable& glyphs);
  Look of(const Cell& cell, bool pointer) const {
    Look look = looks_[(std::size_t{kinds_[cell.character]} * 2 + (pointer ? 1 : 0)) * 256 + cell.attribute];
    if (look.glyph == ownGlyph) look.glyph = cell.character;
    return look;
  }

 private:
  // In the table: the cell's own character (never one of its looks: code 0 is a blank).
  static constexpr std::uint8_t ownGlyph = 0;
  static constexpr std::size_t kindCount = 4;  // itself, a blank, a blank in reverse video, the full block
  std::array<std::uint8_t, 256> kinds_{};
  std::array<Look, kindCount * 2 * 256> looks_{};
};

// Of a blank only what fills it shows: the background, or in reverse video
// the foreground (bold too, where bold brightens it).
inline bool showsTheSame(const Look& a, const Look& b) {
  // Asked for nearly every cell drawn: the four bytes as one word, the
  // visible part of a blank picked out by a mask.
  static constexpr std::uint32_t glyphBits = 0xFF;
  static constexpr Look plainMask{0xFF, Pen{0, -1, false, false, true}};
  static constexpr Look reverseMask{0xFF, Pen{-1, 0, true, true, true}};
  static constexpr Look reverseBit{0, Pen{0, 0, false, false, true}};
  if constexpr (std::endian::native == std::endian::little) {
    const auto x = std::bit_cast<std::uint32_t>(a), y = std::bit_cast<std::uint32_t>(b);
    if (x == y) return (x & glyphBits) != unknownGlyph;  // most often
    const std::uint32_t visible = (x & std::bit_cast<std::uint32_t>(reverseBit)) != 0
                                      ? std::bit_cast<std::uint32_t>(reverseMask)
                                      : std::bit_cast<std::uint32_t>(plainMask);
    return (x & glyphBits) == ' ' && ((x ^ y) & visible) == 0;
  }
  if (a == b) return a.glyph != unknownGlyph;  // most often
  if (a.glyph != b.glyph || a.glyph == unknownGlyph) return false;
  if (a.glyph != ' ') return false;
  if (a.pen.reverse != b.pen.reverse) return false;
  if (!a.pen.reverse) return a.pen.background == b.pen.background;
  return a.pen.foreground == b.pen.foreground && a.pen.bold == b.pen.bold && a.pen.blink == b.pen.blink;
}

// The bytes that change the pen: one merged select-graphic-rendition
// sequence where every attribute and colour string of the terminal is one,
// else the terminal's own strings one after another.
class PenChanges {
 public:
  explicit PenChanges(const OutputCapabilities& capabilities);

  // From `from` (nothing: not known) to `to`; nothing when they are the same.
  std::string change(const std::optional<Pen>& from, const Pen& to) const;
  void appendChange(std::string& out, const std::optional<Pen>& from, const Pen& to) const;
  // The size of that change, without building it.
  std::size_t changeLength(const std::optional<Pen>& from, const Pen& to) const;
  // Whether that change sends the terminal's sgr0, which on many terminals
  // also takes the line-drawing set away.
  bool sendsSgr0(const std::optional<Pen>& from, const Pen& to) const;
  bool merged() const { return merged_; }

 private:
  static bool resetFirst(const std::optional<Pen>& from, const Pen& to);
  // Hands each piece of the change to `piece`, in order.
  template <typename Piece>
  void pieces(const std::optional<Pen>& from, const Pen& to, Piece&& piece) const;

  OutputCapabilities caps_;
  bool merged_ = false;
  // The parameters of each string, for the merged sequence.
  std::string boldParameter_, blinkParameter_, reverseParameter_;
  std::array<std::string, 16> foregroundParameters_, backgroundParameters_;
  // The terminal's own colour strings, expanded once.
  std::array<std::string, 16> foregrounds_, backgrounds_;
};

}  // namespace orario
