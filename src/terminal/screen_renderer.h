// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The terminal's picture, drawn by the program itself through terminfo.
//
//   terminfo_lookup.h     TerminfoLookup systemTerminfo();   // after setupterm()
//   output_capabilities.h OutputCapabilities outputCapabilities(const TerminfoLookup&);
//   locale_charset.h      bool localeIsUtf8(); std::string inLocaleCharset(char32_t);
//   glyph_table.h         GlyphTable glyphTable(caps, utf8Locale, toLocaleCharset);
//   size_notice.h         std::vector<std::string> sizeNotice(windowRows, windowColumns, neededRows);
//   screen_renderer.h     (below)
//
//   OutputCapabilities caps = outputCapabilities(systemTerminfo());
//   ScreenRenderer renderer(caps, glyphTable(caps, localeIsUtf8(), inLocaleCharset));
//   if (!renderer.canDraw()) ...                  // no cursor addressing (TERM=dumb)
//   send(renderer.enter());                       // at the start, and again after a stop and continue
//   send(renderer.update(screen, pointer));       // each present; empty when nothing changed
//   renderer.invalidate();                        // after a resize: the next update draws everything
//   send(renderer.notice(sizeNotice(rows, columns, screen.rows)));  // a window too small
//   send(renderer.leave());                       // on every way out
//   send(renderer.capabilities().bel);            // the bell
//
// Each result is one buffer, meant for one write. A line feed is taken to
// move the cursor straight down, so the console turns off the terminal's
// output processing (termios OPOST, as cfmakeraw leaves it). Mouse
// reporting and the window size are the console's: the renderer sends
// nothing for them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/cell_position.h"
#include "screen/screen_buffer.h"
#include "terminal/cursor_moves.h"
#include "terminal/glyph_table.h"
#include "terminal/output_capabilities.h"
#include "terminal/parametrised_string.h"
#include "terminal/terminal_pen.h"

namespace orario {

class ScreenRenderer {
 public:
  ScreenRenderer(OutputCapabilities capabilities, const GlyphTable& glyphs);

  bool canDraw() const { return moves_.canMove(); }
  const OutputCapabilities& capabilities() const { return caps_; }

  // Taking over the terminal: the alternate screen where there is one, the
  // line-drawing set where the glyphs use it, keypad transmit mode, the
  // cursor hidden, the screen cleared. What it shows is then known.
  std::string enter();
  // The bytes that bring the terminal from what it shows to `screen`: its
  // cells, then its cursor (shown or hidden, and where). `pointer` is a cell
  // drawn in reverse video on top of the grid (the keyboard pointer).
  // Nothing for cells that look the same (a blank's foreground is
  // invisible); the cheapest cursor move each time; colour changes merged
  // into one sequence where the terminal takes it; no reset at the end.
  std::string update(const ScreenBuffer& screen, std::optional<CellPosition> pointer = std::nullopt);
  // The same, appended to `out`: a console that keeps its buffer from one
  // update to the next allocates nothing.
  void update(std::string& out, const ScreenBuffer& screen, std::optional<CellPosition> pointer = std::nullopt);
  // Forgets what the terminal shows: the next update clears and draws all.
  void invalidate() { clearFirst_ = true; }
  // Text lines from the top left of a cleared screen in the terminal's own
  // colours, the cursor hidden; invalidates.
  std::string notice(const std::vector<std::string>& lines);
  // Puts the terminal back: attributes reset, the normal charset, cursor
  // shown, keypad mode off, the normal screen; a terminal without an
  // alternate screen is cleared in its own colours instead.
  std::string leave();

 private:
  enum class Charset { unknown, normal, alternate };
  static constexpr std::size_t cellCount = screenColumns * maxScreenRows;

  std::string clearScreen();
  // Appends the change to `pen` and takes it as the terminal's.
  void changePen(std::string& out, const Pen& pen);
  Charset charsetOf(std::uint8_t glyph) const { return alternate_[glyph] ? Charset::alternate : Charset::normal; }
  // Whether the glyph shows as it should with the terminal in `charset`.
  bool showsIn(std::uint8_t glyph, Charset charset) const {
    return eitherCharset_[glyph] || (charset != Charset::unknown && charset == charsetOf(glyph));
  }
  void appendGlyph(std::string& out, std::uint8_t glyph) const;
  // The charset the terminal is in after that change.
  Charset charsetAfter(const Pen& pen) const;
  // What the cell at `index` of the grid being drawn should look like.
  Look wanted(std::size_t index) const;
  // Whether the cell at `index` wants the look of the one at `other`, known
  // without working either out: the same cell, the pointer on neither.
  bool wantsTheSameAs(std::size_t index, std::size_t other) const {
    return screen_->cells[index] == screen_->cells[other] && index != pointerIndex_ && other != pointerIndex_;
  }
  // Whether it may differ from what the terminal shows: it changed in the
  // grid since the last update, or the pointer came or went. Worked out for
  // every cell at the start of an update, from the rows written.
  void markMayDiffer(int rows, std::uint64_t written);
  bool mayDiffer(std::size_t index) const { return ((mayDiffer_[index / 64] >> (index % 64)) & 1) != 0; }
  void draw(std::string& out, const Look& target, std::size_t index);
  // Draws the glyph of `target` in the pen and charset of the moment, which
  // show it as `target`, on the cell at `index` (at row, column), where the
  // cursor stands, and with it the cells after it on the
  // row that want the same, as one run where that takes fewer bytes: the
  // glyph again and again, `rep` for an ASCII one, or for blanks `ech` or `el`.
  void drawRun(std::string& out, const Look& target, std::size_t index, int row, int column);
  // Whether the erasing strings leave blanks that show as a blank in `pen`.
  bool erasesTo(const Pen& pen) const {
    return !pen.reverse && (caps_.eraseInBackground || pen.background < 0);
  }
  // The next cell from `index` on that needs drawing; none: npos.
  std::size_t nextToDraw(std::size_t index) const;
  // The first cell of [index, end) that may differ (`end` for none).
  std::size_t nextMayDiffer(std::size_t index, std::size_t end) const;
  // The bytes of the cheapest move from `from` to the cell at `index`.
  std::size_t moveSize(const CursorPlace& from, std::size_t index) const;
  // `rep` for `count` cells without the character it begins with (empty:
  // the terminal has none that works so), and `ech` of `count`: each
  // expanded once, when first wanted.
  const std::string& repeatTail(int count) const {
    const std::string& tail = repeatTails_[static_cast<std::size_t>(count)];
    return tail.empty() ? firstRepeatTail(count) : tail;
  }
  const std::string& erasure(int count) const {
    const std::string& erase = erasures_[static_cast<std::size_t>(count)];
    return erase.empty() ? firstErasure(count) : erase;
  }
  const std::string& firstRepeatTail(int count) const;
  const std::string& firstErasure(int count) const;
  // The pen to draw a blank with: its visible part as `target` wants, the
  // rest chosen so that it and the next cell cost the fewest changes.
  Pen blankPen(const Look& target, std::size_t index) const;
  std::optional<Pen> nextPenAfter(const Look& blank, std::size_t index) const;
  // The cells of a row as the terminal shows them, sent again as a cursor
  // move where they would be drawn with `pen` in `charset`.
  struct ShownCells final : CellResend {
    ShownCells(const ScreenRenderer& r, const std::optional<Pen>& p, Charset c) : renderer(r), pen(p), charset(c) {}
    std::optional<std::size_t> length(int row, int fromColumn, int toColumn, std::size_t limit) const override;
    void append(std::string& out, int row, int fromColumn, int toColumn) const override;
    const ScreenRenderer& renderer;
    std::optional<Pen> pen;
    Charset charset;
  };
  // The cheapest move from the cursor in the pen and charset of the moment.
  void moveTo(std::string& out, int row, int column) const;
  // Where the cursor is after writing the cell at row, column.
  CursorPlace placeAfter(int row, int column) const;

  OutputCapabilities caps_;
  // The glyph table itself is not kept: what the drawing needs of it is below.
  bool usesAlternateCharset_ = false;
  // Each glyph's bytes and whether it is in the line-drawing set, at hand.
  std::array<std::array<char, 4>, 256> glyphBytes_{};
  std::array<std::uint8_t, 256> glyphLengths_{};
  std::array<bool, 256> oneAsciiByte_{};  // the only glyphs that rep repeats
  std::array<bool, 256> alternate_{};
  std::array<bool, 256> eitherCharset_{};
  bool repeats_ = false;  // rep sends its character first, as it is
  mutable std::array<std::string, screenColumns + 1> repeatTails_, erasures_;
  Palette palette_;
  LookTable looks_;
  CursorMoves moves_;
  PenChanges pens_;
  ParametrisedString rep_, ech_;

  std::array<Look, cellCount> shown_{};
  // The grid and pointer the terminal shows, to pass over what is the same
  // without working out its look; not known after a clear.
  std::array<Cell, cellCount> drawnCells_{};
  std::optional<CellPosition> drawnPointer_;
  bool drawnKnown_ = false;
  const ScreenBuffer* drawnGrid_ = nullptr;
  int rows_ = 0;
  // The grid and pointer of the update under way.
  const ScreenBuffer* screen_ = nullptr;
  // Where the pointer stands in it and stood before (-1: nowhere).
  std::size_t pointerIndex_ = std::size_t(-1);
  std::size_t drawnPointerIndex_ = std::size_t(-1);
  // Which of its cells may differ from what the terminal shows, a bit each.
  static constexpr std::size_t perWord = sizeof(std::uint64_t) / sizeof(Cell);
  std::array<std::uint64_t, (cellCount + 63) / 64> mayDiffer_{};
  std::uint64_t markedRows_ = 0;  // the rows with a cell that may differ, a bit each
  // The end of the last run drawn: from where it was drawn up to there every
  // cell shows what it should.
  std::size_t runEnd_ = 0;
  bool clearFirst_ = true;
  std::optional<Pen> pen_;
  Charset charset_ = Charset::unknown;
  CursorPlace cursor_;
  std::optional<bool> cursorVisible_;
};

}  // namespace orario
