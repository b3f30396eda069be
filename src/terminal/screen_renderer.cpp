// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/screen_renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>


namespace orario {

namespace {

bool hasAttributes(const Pen& pen) { return pen.bold || pen.blink || pen.reverse; }

// `base` with the part of `target` that shows in a blank.
Pen withVisiblePart(Pen base, const Look& target) {
  base.reverse = target.pen.reverse;
  if (target.pen.reverse) {
    base.foreground = target.pen.foreground;
    base.bold = target.pen.bold;
    base.blink = target.pen.blink;
  } else {
    base.background = target.pen.background;
  }
  return base;
}

// The place of a cell in the grid; none for none or a cell off it.
std::size_t indexOf(const std::optional<CellPosition>& cell) {
  if (!cell || cell->row < 1 || cell->row > maxScreenRows || cell->column < 1 || cell->column > screenColumns) {
    return std::size_t(-1);
  }
  return static_cast<std::size_t>((cell->row - 1) * screenColumns + (cell->column - 1));
}

}  // namespace

ScreenRenderer::ScreenRenderer(OutputCapabilities capabilities, const GlyphTable& glyphs)
    : caps_(std::move(capabilities)),
      usesAlternateCharset_(glyphs.usesAlternateCharset),
      palette_(paletteOf(caps_)),
      looks_(palette_, glyphs),
      moves_(caps_),
      pens_(caps_),
      rep_(caps_.rep),
      ech_(caps_.ech) {
  for (std::size_t code = 0; code < 256; ++code) {
    const Glyph& glyph = glyphs[static_cast<std::uint8_t>(code)];
    // A glyph is one character: four bytes of UTF-8 at most.
    glyphLengths_[code] = static_cast<std::uint8_t>(std::min(glyph.bytes.size(), glyphBytes_[code].size()));
    std::copy_n(glyph.bytes.begin(), glyphLengths_[code], glyphBytes_[code].begin());
    oneAsciiByte_[code] = glyphLengths_[code] == 1 && static_cast<unsigned char>(glyphBytes_[code][0]) < 0x80;
    alternate_[code] = glyph.alternate;
    eitherCharset_[code] = glyph.eitherCharset;
  }
  // Where the character comes first and the rest does not hang on it, any
  // glyph's bytes can stand in its place: UTF-8 ones too.
  if (!caps_.rep.empty()) {
    const std::string a = rep_('a', 2);
    const std::string b = rep_('b', 2);
    repeats_ = a.size() > 1 && a[0] == 'a' && b[0] == 'b' && a.substr(1) == b.substr(1);
  }
}

const std::string& ScreenRenderer::firstRepeatTail(int count) const {
  std::string& tail = repeatTails_[static_cast<std::size_t>(count)];
  if (repeats_) tail = rep_('a', count).substr(1);
  return tail;
}

const std::string& ScreenRenderer::firstErasure(int count) const {
  std::string& erase = erasures_[static_cast<std::size_t>(count)];
  if (!ech_.empty()) erase = ech_(count);
  return erase;
}

std::string ScreenRenderer::enter() {
  std::string out = caps_.smcup;
  if (usesAlternateCharset_) out += caps_.enacs;
  out += caps_.smkx;
  out += caps_.civis;
  cursorVisible_ = caps_.civis.empty() ? std::nullopt : std::optional<bool>(false);
  pen_.reset();
  charset_ = usesAlternateCharset_ ? Charset::unknown : Charset::normal;
  out += clearScreen();
  return out;
}

std::string ScreenRenderer::clearScreen() {
  std::string out;
  Look blank{' ', Pen{}};
  if (palette_.depth != ColourDepth::none && caps_.eraseInBackground) {
    // The terminal clears in the background it is set to: black, the
    // background of nearly every cell, then needs drawing nowhere.
    Pen black = pen_.value_or(Pen{});
    black.background = static_cast<std::int8_t>(terminalColour(0));
    if (black.foreground < 0) black.foreground = static_cast<std::int8_t>(terminalColour(7));
    black.reverse = false;
    changePen(out, black);
    blank.pen = black;
  } else {
    changePen(out, Pen{});
    // In the terminal's own colours, which may not be black: every cell
    // is drawn then.
    if (palette_.depth != ColourDepth::none) blank.glyph = unknownGlyph;
  }
  out += caps_.clear;
  shown_.fill(blank);
  cursor_ = {CursorPlace::Kind::at, 1, 1};
  clearFirst_ = false;
  drawnKnown_ = false;
  rows_ = 0;
  return out;
}

ScreenRenderer::Charset ScreenRenderer::charsetAfter(const Pen& pen) const {
  return usesAlternateCharset_ && pens_.sendsSgr0(pen_, pen) ? Charset::unknown : charset_;
}

void ScreenRenderer::changePen(std::string& out, const Pen& pen) {
  charset_ = charsetAfter(pen);
  pens_.appendChange(out, pen_, pen);
  pen_ = pen;
}

std::string ScreenRenderer::update(const ScreenBuffer& screen, std::optional<CellPosition> pointer) {
  std::string out;
  update(out, screen, pointer);
  return out;
}

void ScreenRenderer::update(std::string& out, const ScreenBuffer& screen, std::optional<CellPosition> pointer) {
  const int rows = std::clamp(screen.rows, 1, maxScreenRows);
  if (!screen.cursorVisible && cursorVisible_ != false && !caps_.civis.empty()) {
    out += caps_.civis;
    cursorVisible_ = false;
  }
  // A cleared screen suits any size; a drawn one only its own.
  if (rows_ != 0 && rows != rows_) clearFirst_ = true;
  if (clearFirst_) out += clearScreen();
  rows_ = rows;

  screen_ = &screen;
  pointerIndex_ = indexOf(pointer);
  drawnPointerIndex_ = indexOf(drawnPointer_);
  // Rows nobody wrote since they were drawn are as drawn: only the others are
  // compared. Another grid than the one drawn is compared whole.
  const std::uint64_t written = drawnKnown_ && drawnGrid_ == &screen ? screen.changedRows : ~std::uint64_t{0};
  screen.changedRows = 0;
  markMayDiffer(rows, written);
  for (std::uint64_t left = markedRows_; left != 0; left &= left - 1) {
    const std::size_t first = static_cast<std::size_t>(std::countr_zero(left)) * screenColumns;
    const std::size_t end = first + screenColumns;
    for (std::size_t i = nextMayDiffer(first, end); i < end;) {
      const Look target = wanted(i);
      std::size_t next = i + 1;
      if (!showsTheSame(shown_[i], target)) {
        draw(out, target, i);
        next = std::max(next, runEnd_);  // the cells of the run are drawn or as they should be
      }
      i = nextMayDiffer(next, end);
    }
    // Drawn: the look ahead for a blank's pen reads only the cells after the one drawn.
    std::copy_n(&screen.cells[first], screenColumns, &drawnCells_[first]);
  }
  drawnPointer_ = pointer;
  drawnKnown_ = true;
  drawnGrid_ = &screen;
  screen_ = nullptr;

  if (screen.cursorVisible) {
    const int row = std::clamp(screen.cursorRow, 1, rows);
    const int column = std::clamp(screen.cursorColumn, 1, screenColumns);
    moveTo(out, row, column);
    cursor_ = {CursorPlace::Kind::at, row, column};
    if (cursorVisible_ != true) {
      out += caps_.cnorm;
      cursorVisible_ = true;
    }
  }
}

void ScreenRenderer::appendGlyph(std::string& out, std::uint8_t glyph) const {
  out.append(glyphBytes_[glyph].data(), glyphLengths_[glyph]);
}

void ScreenRenderer::markMayDiffer(int rows, std::uint64_t written) {
  const auto wordsOf = [](std::size_t row) {
    return std::pair{row * screenColumns / 64, ((row + 1) * screenColumns - 1) / 64 + 1};
  };
  // Only the words of the rows marked last time hold a bit.
  for (std::uint64_t marked = markedRows_; marked != 0; marked &= marked - 1) {
    const auto [from, to] = wordsOf(static_cast<std::size_t>(std::countr_zero(marked)));
    std::fill(mayDiffer_.begin() + static_cast<std::ptrdiff_t>(from), mayDiffer_.begin() + static_cast<std::ptrdiff_t>(to), 0);
  }
  markedRows_ = 0;
  const auto mark = [this](std::size_t index) { mayDiffer_[index / 64] |= std::uint64_t{1} << (index % 64); };
  const auto* now = reinterpret_cast<const unsigned char*>(screen_->cells.data());
  const auto* drawn = reinterpret_cast<const unsigned char*>(drawnCells_.data());
  static_assert(screenColumns % (2 * perWord) == 0 && maxScreenRows <= 64 && sizeof(Cell) == 2);
  const std::uint64_t inScreen = rows >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << rows) - 1;
  for (std::uint64_t left = (drawnKnown_ ? written : ~std::uint64_t{0}) & inScreen; left != 0; left &= left - 1) {
    const auto row = static_cast<std::size_t>(std::countr_zero(left));
    const std::size_t first = row * screenColumns;
    if (!drawnKnown_) {
      for (std::size_t j = first; j < first + screenColumns; ++j) mark(j);
      markedRows_ |= std::uint64_t{1} << row;
      continue;
    }
    // Eight cells compared as two words; the cells of a word that differs
    // marked from its lanes, four at once (a group of four never spans two
    // words of bits). A row written the same is passed over in the same loop.
    for (std::size_t j = first; j < first + screenColumns; j += 2 * perWord) {
      std::uint64_t a[2], b[2];
      std::memcpy(a, now + j * sizeof(Cell), sizeof a);
      std::memcpy(b, drawn + j * sizeof(Cell), sizeof b);
      if (((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0) continue;
      markedRows_ |= std::uint64_t{1} << row;
      for (std::size_t w = 0; w < 2; ++w) {
        const std::uint64_t x = a[w] ^ b[w];
        if (x == 0) continue;
        const std::size_t group = j + w * perWord;
        if constexpr (std::endian::native == std::endian::little) {
          // The top bit of each lane set where the lane is not zero, then
          // the four gathered into the low bits by one multiply.
          constexpr std::uint64_t low15 = 0x7FFF7FFF7FFF7FFF, tops = 0x8000800080008000;
          const std::uint64_t nonZero = (((x & low15) + low15) | x) & tops;
          const std::uint64_t cells = (((nonZero >> 15) * 0x0000200040008001u) >> 45) & 0xF;
          mayDiffer_[group / 64] |= cells << (group % 64);
        } else {
          for (std::size_t k = group; k < group + perWord; ++k) {
            if (screen_->cells[k] != drawnCells_[k]) mark(k);
          }
        }
      }
    }
  }
  // A cell the same as drawn may differ where one pointer stands and not the other.
  const std::size_t count = static_cast<std::size_t>(rows * screenColumns);
  if (pointerIndex_ != drawnPointerIndex_) {
    for (const std::size_t p : {pointerIndex_, drawnPointerIndex_}) {
      if (p >= count) continue;
      mark(p);
      markedRows_ |= std::uint64_t{1} << (p / screenColumns);
    }
  }
}

Look ScreenRenderer::wanted(std::size_t index) const {
  return looks_.of(screen_->cells[index], index == pointerIndex_);
}

std::size_t ScreenRenderer::nextMayDiffer(std::size_t index, std::size_t end) const {
  if (index >= end) return end;
  std::size_t word = index / 64;
  std::uint64_t bits = mayDiffer_[word] & (~std::uint64_t{0} << (index % 64));
  while (bits == 0) {
    if (++word * 64 >= end) return end;
    bits = mayDiffer_[word];
  }
  return std::min(end, word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}

std::size_t ScreenRenderer::nextToDraw(std::size_t index) const {
  const std::size_t count = static_cast<std::size_t>(rows_ * screenColumns);
  for (std::size_t j = nextMayDiffer(index, count); j < count; j = nextMayDiffer(j + 1, count)) {
    if (!showsTheSame(shown_[j], wanted(j))) return j;
  }
  return std::size_t(-1);
}

// Asked for by blankPen alone, which draw alone asks for most blanks it
// draws: both inlined.
[[gnu::always_inline]] inline std::optional<Pen> ScreenRenderer::nextPenAfter(const Look& blank,
                                                                              std::size_t index) const {
  // Only a few blanks ahead: a long line of blanks to draw in one colour,
  // such as the free-cell marks, would otherwise be looked through from each.
  constexpr int blanksLookedThrough = 8;
  const std::size_t count = static_cast<std::size_t>(rows_ * screenColumns);
  int blanks = 0;
  for (std::size_t j = nextMayDiffer(index + 1, count); j < count && blanks < blanksLookedThrough;
       j = nextMayDiffer(j + 1, count)) {
    if (wantsTheSameAs(j, index)) {
      if (!showsTheSame(shown_[j], blank)) ++blanks;
      continue;
    }
    const Look next = wanted(j);
    if (showsTheSame(shown_[j], next)) continue;  // nothing to draw there
    if (next.glyph != ' ') return next.pen;
    if (!showsTheSame(blank, next)) return std::nullopt;
    ++blanks;
  }
  return std::nullopt;
}

[[gnu::always_inline]] inline Pen ScreenRenderer::blankPen(const Look& target, std::size_t index) const {
  if (pen_ && showsTheSame(Look{' ', *pen_}, target)) return *pen_;
  const std::optional<Pen> next = nextPenAfter(target, index);
  std::optional<Pen> best;
  std::size_t bestCost = 0;
  const auto consider = [&](const Pen& base) {
    const Pen pen = withVisiblePart(base, target);
    const std::size_t cost = pens_.changeLength(pen_, pen) + (next ? pens_.changeLength(pen, *next) : 0);
    if (!best || cost < bestCost) {
      best = pen;
      bestCost = cost;
    }
  };
  if (pen_) consider(*pen_);
  if (next) consider(*next);
  consider(Pen{});
  return *best;
}

std::optional<std::size_t> ScreenRenderer::ShownCells::length(int row, int fromColumn, int toColumn,
                                                              std::size_t limit) const {
  // Every glyph takes a byte at least.
  if (!pen || static_cast<std::size_t>(toColumn - fromColumn) > limit) return std::nullopt;
  const ScreenRenderer& r = renderer;
  const std::size_t first = static_cast<std::size_t>((row - 1) * screenColumns);
  std::size_t bytes = 0;
  for (int column = fromColumn; column < toColumn; ++column) {
    const Look& cell = r.shown_[first + static_cast<std::size_t>(column - 1)];
    if (cell.glyph == unknownGlyph) return std::nullopt;
    if (cell.glyph == ' ') {
      if (!showsTheSame(Look{' ', *pen}, cell)) return std::nullopt;
    } else if (cell.pen != *pen || !r.showsIn(cell.glyph, charset)) {
      return std::nullopt;
    }
    bytes += r.glyphLengths_[cell.glyph];
    if (bytes > limit) return std::nullopt;
  }
  return bytes;
}

void ScreenRenderer::ShownCells::append(std::string& out, int row, int fromColumn, int toColumn) const {
  const std::size_t first = static_cast<std::size_t>((row - 1) * screenColumns);
  for (int column = fromColumn; column < toColumn; ++column) {
    renderer.appendGlyph(out, renderer.shown_[first + static_cast<std::size_t>(column - 1)].glyph);
  }
}

void ScreenRenderer::moveTo(std::string& out, int row, int column) const {
  const ShownCells shown{*this, pen_, charset_};
  moves_.append(out, moves_.plan(cursor_, row, column, &shown), &shown);
}

void ScreenRenderer::draw(std::string& out, const Look& target, std::size_t index) {
  const int row = static_cast<int>(index) / screenColumns + 1;
  const int column = static_cast<int>(index) % screenColumns + 1;
  if (row == rows_ && column == screenColumns && caps_.autoMargins && !caps_.lateWrap) {
    // Writing the last cell would scroll the screen: it is left as it is.
    shown_[index] = target;
    runEnd_ = index + 1;
    return;
  }
  const bool atPlace = cursor_.kind == CursorPlace::Kind::at && cursor_.row == row && cursor_.column == column;
  if (atPlace && pen_) {
    // Most cells follow the one just drawn in its colours: their bytes are all they need.
    const bool samePen = target.glyph == ' ' ? showsTheSame(Look{' ', *pen_}, target)
                                             : target.pen == *pen_ && showsIn(target.glyph, charset_);
    if (samePen) {
      drawRun(out, target, index, row, column);
      return;
    }
  }
  if (!atPlace && !caps_.moveInAttributes && pen_ && hasAttributes(*pen_)) {
    // This terminal may not move the cursor safely with attributes on.
    changePen(out, Pen{});
  }
  const Pen pen = target.glyph == ' ' ? blankPen(target, index) : target.pen;
  if (atPlace) {
    if (pen != pen_) changePen(out, pen);
  } else {
    const ShownCells now{*this, pen_, charset_};
    const CursorMoves::Plan move = moves_.plan(cursor_, row, column, &now);
    bool changedFirst = false;
    // Sent again, the cells on the way take a byte each at least, and from
    // the first column a carriage return too: a move no longer can stay.
    const std::size_t leastResent = static_cast<std::size_t>(
        cursor_.kind == CursorPlace::Kind::at && column > cursor_.column ? column - cursor_.column : column);
    if (pen != pen_ && move.size > leastResent && caps_.moveInAttributes) {
      // In the new colours the cells on the way may be the cheaper move.
      const ShownCells after{*this, pen, charsetAfter(pen)};
      const CursorMoves::Plan moveAfter = moves_.plan(cursor_, row, column, &after);
      if (moveAfter.size < move.size) {
        changePen(out, pen);
        moves_.append(out, moveAfter, &after);
        changedFirst = true;
      }
    }
    if (!changedFirst) {
      moves_.append(out, move, &now);
      if (pen != pen_) changePen(out, pen);
    }
  }

  if (target.glyph != ' ' && !showsIn(target.glyph, charset_)) {
    charset_ = charsetOf(target.glyph);
    out += charset_ == Charset::alternate ? caps_.smacs : caps_.rmacs;
  }
  drawRun(out, target, index, row, column);
}

std::size_t ScreenRenderer::moveSize(const CursorPlace& from, std::size_t index) const {
  const ShownCells shown{*this, pen_, charset_};
  const int row = static_cast<int>(index) / screenColumns + 1;
  const int column = static_cast<int>(index) % screenColumns + 1;
  return moves_.plan(from, row, column, &shown).size;
}

// Drawn for nearly every cell sent, from two places: inlined in both.
[[gnu::always_inline]] inline void ScreenRenderer::drawRun(std::string& out, const Look& target, std::size_t index,
                                                          int row, int column) {
  const std::uint8_t glyph = target.glyph;
  const Look drawn{glyph, *pen_};
  const bool blank = glyph == ' ';
  // Only a character of one byte is repeated: tmux repeats nothing after a
  // UTF-8 one, and the line-drawing set is a charset it may not repeat in:
  // never where the terminal may be in it.
  const bool repeats = repeats_ && charset_ == Charset::normal && oneAsciiByte_[glyph];
  const bool erases = blank && erasesTo(*pen_);
  // The cells after it that want what this pen draws; the run need go only
  // as far as the last of them still to draw, unless el can take it all.
  const std::size_t rowEnd = static_cast<std::size_t>(row * screenColumns);
  // Writing the bottom right cell would scroll the screen.
  const bool lastCellScrolls = row == rows_ && caps_.autoMargins && !caps_.lateWrap;
  std::size_t end = index + 1, needed = index + 1;
  if (repeats || erases) {
    const std::size_t stop = lastCellScrolls ? rowEnd - 1 : rowEnd;
    for (; end < stop; ++end) {
      // A cell as drawn last time shows what it should: its look is at hand.
      const bool differs = mayDiffer(end);
      if (differs && wantsTheSameAs(end, index)) {
        if (!showsTheSame(shown_[end], target)) needed = end + 1;
        continue;
      }
      const Look want = differs ? wanted(end) : shown_[end];
      if (blank ? !showsTheSame(drawn, want) : want != drawn) break;
      if (differs && !showsTheSame(shown_[end], want)) needed = end + 1;
    }
  }
  // A run of one glyph of one byte: no string to repeat or erase with is shorter.
  if (needed == index + 1 && glyphLengths_[glyph] <= 1) end = index + 1;
  if (end == index + 1) {
    // Most cells are a run of one.
    appendGlyph(out, glyph);
    shown_[index] = drawn;
    cursor_ = placeAfter(row, column);
    runEnd_ = index + 1;
    return;
  }
  const int count = static_cast<int>(needed - index);
  const std::size_t glyphSize = glyphLengths_[glyph];
  enum class Way { glyphs, repeated, erased, erasedToEnd } way = Way::glyphs;
  std::size_t size = glyphSize * static_cast<std::size_t>(count);
  // Some emulators leave the cursor past the last column after a run that
  // ends beside it: no run ends there.
  const bool runEndsBesideLastColumn = column + count - 1 == screenColumns - 1;
  if (repeats && count > 1 && !runEndsBesideLastColumn) {
    const std::string& tail = repeatTail(count);
    if (!tail.empty() && glyphSize + tail.size() < size) {
      way = Way::repeated;
      size = glyphSize + tail.size();
    }
  }
  for (std::size_t j = index; j < needed; ++j) shown_[j] = drawn;
  runEnd_ = end;
  if (erases) {
    const std::string& counted = erasure(count);
    const std::string* erase = counted.empty() ? nullptr : &counted;
    if (end == rowEnd && !caps_.el.empty() && (!erase || caps_.el.size() <= erase->size())) erase = &caps_.el;
    if (erase && erase->size() < size) {
      // Erasing leaves the cursor where it is: what the move on to the next
      // cell to draw costs from there decides.
      const std::size_t next = nextToDraw(needed);
      const bool wins = next == std::size_t(-1) ||
                        erase->size() + moveSize({CursorPlace::Kind::at, row, column}, next) <
                            size + moveSize(placeAfter(row, column + count - 1), next);
      if (wins) way = erase == &caps_.el ? Way::erasedToEnd : Way::erased;
    }
  }
  switch (way) {
    case Way::glyphs:
      if (glyphSize == 1) {
        out.append(static_cast<std::size_t>(count), glyphBytes_[glyph][0]);
      } else {
        for (int i = 0; i < count; ++i) appendGlyph(out, glyph);
      }
      break;
    case Way::repeated:
      appendGlyph(out, glyph);
      out += repeatTail(count);
      break;
    case Way::erased:
      out += erasure(count);
      break;
    case Way::erasedToEnd:
      out += caps_.el;
      for (std::size_t j = needed; j < rowEnd; ++j) shown_[j] = drawn;
      break;
  }
  if (way == Way::erased || way == Way::erasedToEnd) {
    cursor_ = {CursorPlace::Kind::at, row, column};
  } else {
    cursor_ = placeAfter(row, column + count - 1);
  }
}

CursorPlace ScreenRenderer::placeAfter(int row, int column) const {
  if (column < screenColumns) return {CursorPlace::Kind::at, row, column + 1};
  if (caps_.autoMargins && caps_.lateWrap) return {CursorPlace::Kind::pastEnd, row, column};
  return {};
}

std::string ScreenRenderer::notice(const std::vector<std::string>& lines) {
  std::string out;
  changePen(out, Pen{});
  if (charset_ != Charset::normal) {
    out += caps_.rmacs;
    charset_ = Charset::normal;
  }
  if (cursorVisible_ != false && !caps_.civis.empty()) {
    out += caps_.civis;
    cursorVisible_ = false;
  }
  out += caps_.clear;
  // The window may be narrower than a line: after each the cursor may
  // wait for a wrap, and only a carriage return is sure to go on from there.
  CursorPlace place{CursorPlace::Kind::at, 1, 1};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    out += moves_.cheapest(place, row, 1);
    for (const char c : lines[i]) out += c >= 0x20 && c < 0x7F ? c : '?';
    place = {CursorPlace::Kind::pastEnd, row, screenColumns};
  }
  cursor_ = {};
  invalidate();
  return out;
}

std::string ScreenRenderer::leave() {
  std::string out = caps_.sgr0;
  if (usesAlternateCharset_) out += caps_.rmacs;
  if (caps_.rmcup.empty()) out += caps_.clear;
  out += caps_.cnorm;
  out += caps_.rmkx;
  out += caps_.rmcup;
  pen_.reset();
  charset_ = Charset::unknown;
  cursor_ = {};
  cursorVisible_ = true;
  invalidate();
  return out;
}

}  // namespace orario
