// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_pen.h"

#include <string_view>

#include "screen/attribute.h"
#include "terminal/terminfo_expansion.h"

namespace orario {

namespace {

// The parameters of "ESC [ parameters m", or nothing for any other string.
std::optional<std::string> sgrParameters(std::string_view sequence) {
  // Four bytes is the shortest sequence with a parameter, such as ESC [ 1 m; a bare ESC [ m has
  // three and gives nothing.
  if (sequence.size() < 4 || sequence.substr(0, 2) != "\033[" || sequence.back() != 'm') return std::nullopt;
  // Three bytes less: the two before the parameters and the final m. ESC [ 31 m has five bytes, so
  // two are taken: "31".
  const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  for (const char c : parameters) {
    // An ESC or a letter here means several sequences in one string, or one of another kind, which
    // cannot be joined with others by semicolons.
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  }
  return std::string(parameters);
}

bool resetsAttributes(std::string_view sgr0) {
  // Searched for rather than compared, because sgr0 may hold more than the reset, such as a change
  // of character set.
  return sgr0.find("\033[m") != std::string_view::npos || sgr0.find("\033[0m") != std::string_view::npos;
}

}  // namespace

Palette paletteOf(const OutputCapabilities& caps) {
  Palette p;
  // Colours count when both strings exist. A terminal with 256 colours is used as one with
  // sixteen, and one with fewer than eight as one with none.
  const bool colours = !caps.setaf.empty() && !caps.setab.empty();
  if (colours && caps.colors >= 16) {
    p.depth = ColourDepth::sixteen;
  } else if (colours && caps.colors >= 8) {
    p.depth = ColourDepth::eight;
  }
  p.blink = !caps.blink.empty();
  p.bold = !caps.bold.empty();
  p.reverse = !caps.rev.empty();
  return p;
}

// For example 1 (0001) becomes 4, 6 (0110) becomes 3 and 12 (1100) becomes 9. Applied twice it
// gives the first number back.
int terminalColour(int pcColour) {
  // Bit 0 (blue) and bit 2 (red) trade places; green and brightness stay.
  return (pcColour & 0b1010) | ((pcColour & 1) << 2) | ((pcColour >> 2) & 1);
}

Look lookOf(const Cell& cell, const Palette& palette, const GlyphTable& glyphs, bool pointer) {
  const int foreground = Attribute::foreground(cell.attribute);
  const int background = Attribute::background(cell.attribute);
  const bool blinks = Attribute::blinks(cell.attribute);
  const Glyph& glyph = glyphs[cell.character];
  Look look;
  // A blinking block goes the other way: a blank on a coloured background would have no glyph left
  // to blink.
  if (palette.depth == ColourDepth::sixteen && cell.character == fullBlockCode && !blinks) {
    // The block's colour as the background; the foreground, which only
    // reverse video shows, as the block's own background, so that the
    // pointer on it looks as on a block.
    look.glyph = ' ';
    look.pen.foreground = static_cast<std::int8_t>(terminalColour(background));
    look.pen.background = static_cast<std::int8_t>(terminalColour(foreground));
  } else {
    look = Look{glyph.inverse || isBlankCode(cell.character) ? std::uint8_t{' '} : cell.character, Pen{}};
    // Of a blank the blink cannot be seen; a glyph drawn as a blank in
    // reverse video (the block) blinks as the glyph would.
    look.pen.blink = palette.blink && blinks && (look.glyph != ' ' || glyph.inverse);
    switch (palette.depth) {
      case ColourDepth::sixteen:
        look.pen.foreground = static_cast<std::int8_t>(terminalColour(foreground));
        look.pen.background = static_cast<std::int8_t>(terminalColour(background));
        look.pen.reverse = glyph.inverse;
        break;
      case ColourDepth::eight:
        // The number sent stays within 0-7; the brightness lost by the mask comes back as bold,
        // where the terminal has it.
        look.pen.foreground = static_cast<std::int8_t>(terminalColour(foreground & 7));
        look.pen.background = static_cast<std::int8_t>(terminalColour(background));
        look.pen.bold = palette.bold && foreground >= 8;
        look.pen.reverse = glyph.inverse;
        break;
      case ColourDepth::none:
        // Both colours stay at -1 here, so this pen sends no colour strings.
        look.pen.bold = palette.bold && foreground >= 8;
        look.pen.reverse = palette.reverse && (background != 0 || glyph.inverse);
        break;
    }
  }
  // A terminal that cannot blink shows a blinking cell, blanks and all, in
  // reverse video: the chosen course and the picked-up lesson still stand out.
  const bool turned = (blinks && !palette.blink) != pointer;
  // Flipped, not set, so that a cell already in reverse video still stands out. Where the terminal
  // cannot blink, the pointer on a blinking cell cancels the reversal, and the cell under it
  // differs from its neighbours.
  if (turned && palette.reverse) {
    look.pen.reverse = !look.pen.reverse;
    if (look.glyph == ' ') look.pen.blink = false;
  }
  return look;
}

// Fills the table that of() reads, by running lookOf() on a sample cell of each kind. This holds
// as long as lookOf() depends on the character through its kind alone; a new distinction there
// needs a new kind here.
LookTable::LookTable(const Palette& palette, const GlyphTable& glyphs) {
  // One code of each kind stands for them all.
  std::array<std::optional<std::uint8_t>, kindCount> sample;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    // The order of the tests matters: the full block may also be an inverse glyph, and has to keep
    // its own kind because lookOf() treats it apart.
    const std::uint8_t kind = c == fullBlockCode ? 3 : glyphs[c].inverse ? 2 : isBlankCode(c) ? 1 : 0;
    kinds_[c] = kind;
    // The lowest code is the sample. With code 0 as the sample blank, its look (32) differs from
    // the code and is stored as 32, which then serves every other blank too.
    if (!sample[kind]) sample[kind] = c;
  }
  for (std::size_t kind = 0; kind < kindCount; ++kind) {
    // A kind that no character has leaves its entries unset; kinds_ holds no such number, so of()
    // does not reach them.
    if (!sample[kind]) continue;
    for (int attribute = 0; attribute < 256; ++attribute) {
      const Cell cell{*sample[kind], static_cast<std::uint8_t>(attribute)};
      for (const bool pointer : {false, true}) {
        Look look = lookOf(cell, palette, glyphs, pointer);
        if (look.glyph == cell.character) look.glyph = ownGlyph;
        // The same index as in of(). Kind 2 under the pointer with attribute 7 is (2 * 2 + 1) *
        // 256 + 7 = 1287; the highest is 2047, the last of 2048.
        looks_[(kind * 2 + (pointer ? 1 : 0)) * 256 + cell.attribute] = look;
      }
    }
  }
}

PenChanges::PenChanges(const OutputCapabilities& caps) : caps_(caps) {
  const Palette palette = paletteOf(caps);
  // Merging begins as possible if a plain "0" can stand for sgr0; from here on take() can only
  // rule it out. One string of another form is enough to do so.
  merged_ = resetsAttributes(caps.sgr0);
  const auto take = [&](const std::string& sequence, std::string& parameter) {
    // A string the terminal lacks does not prevent merging; its parameter stays empty and pieces()
    // skips it.
    if (sequence.empty()) return;
    if (std::optional<std::string> p = sgrParameters(sequence)) {
      parameter = *p;
    } else {
      merged_ = false;
    }
  };
  take(caps.bold, boldParameter_);
  take(caps.blink, blinkParameter_);
  take(caps.rev, reverseParameter_);
  const int colours = palette.depth == ColourDepth::sixteen ? 16 : palette.depth == ColourDepth::eight ? 8 : 0;
  for (int c = 0; c < 16; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (!caps.setaf.empty()) foregrounds_[i] = expandCapability(caps.setaf, {c});
    if (!caps.setab.empty()) backgrounds_[i] = expandCapability(caps.setab, {c});
    // All sixteen are expanded, but just the colours the palette uses decide about merging. On an
    // eight-colour terminal the strings for 8-15 have no say.
    if (c < colours) {
      take(foregrounds_[i], foregroundParameters_[i]);
      take(backgrounds_[i], backgroundParameters_[i]);
    }
  }
}

// An unknown pen needs a reset too; pieces() relies on this when it reads `from` without a reset.
bool PenChanges::resetFirst(const std::optional<Pen>& from, const Pen& to) {
  // An attribute is turned off, or a colour given back to the terminal,
  // only by a reset.
  return !from || (from->bold && !to.bold) || (from->blink && !to.blink) || (from->reverse && !to.reverse) ||
         (from->foreground >= 0 && to.foreground < 0) || (from->background >= 0 && to.background < 0);
}

std::string PenChanges::change(const std::optional<Pen>& from, const Pen& to) const {
  std::string out;
  appendChange(out, from, to);
  return out;
}

void PenChanges::appendChange(std::string& out, const std::optional<Pen>& from, const Pen& to) const {
  // The pieces gathered first and appended at once; a change too long for
  // that (no terminal's is) piece by piece.
  std::array<char, 128> gathered;
  std::size_t size = 0;
  bool fits = true;
  pieces(from, to, [&](std::string_view piece) {
    if (fits && size + piece.size() <= gathered.size()) {
      piece.copy(gathered.data() + size, piece.size());
      size += piece.size();
    } else {
      fits = false;
    }
  });
  // Nothing has gone into `out` yet, so a change that did not fit can be walked again from its
  // first piece without sending any part twice.
  if (fits) {
    out.append(gathered.data(), size);
  } else {
    pieces(from, to, [&out](std::string_view piece) { out += piece; });
  }
}

std::size_t PenChanges::changeLength(const std::optional<Pen>& from, const Pen& to) const {
  std::size_t length = 0;
  pieces(from, to, [&length](std::string_view piece) { length += piece.size(); });
  return length;
}

bool PenChanges::sendsSgr0(const std::optional<Pen>& from, const Pen& to) const {
  // A merged change resets with the parameter 0 instead, so the rest of sgr0 is not sent.
  return !merged_ && from != to && resetFirst(from, to);
}

// The one place that decides what a change consists of; building it and measuring it both walk
// through here, so they agree. Merged, from bold 7 on 0 to plain 7 on 1 needs a reset, and with
// the usual strings gives ESC [ 0;37;41 m.
template <typename Piece>
void PenChanges::pieces(const std::optional<Pen>& from, const Pen& to, Piece&& piece) const {
  if (from == to) return;
  const bool reset = resetFirst(from, to);
  // After a reset the terminal is back at its defaults, so attributes and colours that did not
  // change have to be sent again.
  const Pen was = reset ? Pen{} : *from;
  const bool foreground = to.foreground >= 0 && to.foreground != was.foreground;
  const bool background = to.background >= 0 && to.background != was.background;
  // The mask keeps the index inside the arrays: -1 becomes 15, which is not used because
  // `foreground` is then false.
  const std::size_t fg = static_cast<std::size_t>(to.foreground & 15);
  const std::size_t bg = static_cast<std::size_t>(to.background & 15);
  if (!merged_) {
    // Before all the others, since it would undo whatever was set ahead of it.
    if (reset) piece(caps_.sgr0);
    if (to.bold && !was.bold) piece(caps_.bold);
    if (to.blink && !was.blink) piece(caps_.blink);
    if (to.reverse && !was.reverse) piece(caps_.rev);
    if (foreground) piece(foregrounds_[fg]);
    if (background) piece(backgrounds_[bg]);
    return;
  }
  bool any = false;
  const auto add = [&](std::string_view p) {
    // An empty parameter between semicolons would be read as 0, a reset in the middle of the
    // change.
    if (p.empty()) return;
    piece(any ? std::string_view(";") : std::string_view("\033["));
    piece(p);
    any = true;
  };
  if (reset) add("0");
  if (to.bold && !was.bold) add(boldParameter_);
  if (to.blink && !was.blink) add(blinkParameter_);
  if (to.reverse && !was.reverse) add(reverseParameter_);
  if (foreground) add(foregroundParameters_[fg]);
  if (background) add(backgroundParameters_[bg]);
  // With no parameter added nothing is sent, not even ESC [ m, which would itself be a reset.
  if (any) piece(std::string_view("m"));
}

}  // namespace orario
