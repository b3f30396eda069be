// SPDX-License-Identifier: GPL-3.0-or-later
#include "byte_bound.h"

#include <algorithm>
#include <array>
#include <string>
#include <limits>
#include <optional>
#include <vector>

namespace orario::bench {

namespace {

// The costs below are the lengths of xterm-256color's terminfo strings:
// cup \E[%i%p1%d;%p2%dH, home \E[H, hpa \E[%i%p1%dG, vpa \E[%i%p1%dd,
// cuf \E[%p1%dC, cuf1 \E[C, cub \E[%p1%dD, cub1 ^H, cud \E[%p1%dB,
// cud1 ^J, cuu \E[%p1%dA, cuu1 \E[A, cr ^M, clear \E[H\E[2J, setaf and
// setab 3N/4N, 9N/10N, 38;5;N/48;5;N, bold 1, blink 5, SGR 0 the reset,
// rep %p1%c\E[%p2%{1}%-%db, ech \E[%p1%dX, el \E[K (bce: erased cells take
// the background set), smacs \E(0 and rmacs \E(B with acsc's letters for
// the glyphs of the line-drawing set.
constexpr long never = std::numeric_limits<long>::max() / 4;

long digits(long n) {
  long count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

constexpr long clearBytes = 7;
constexpr long elBytes = 3;
constexpr long charsetSwitchBytes = 3;
long repBytes(long count) { return 3 + digits(count - 1); }  // after the character
long echBytes(long count) { return 3 + digits(count); }

struct Pen {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool operator==(const Pen&) const = default;
};

Pen penOf(const e2e::ScreenCell& c) { return {c.foreground, c.background, c.bold, c.blink}; }

bool blank(const e2e::ScreenCell& c) { return c.text == " " || c.text == "\u00A0"; }

bool sameLook(const e2e::ScreenCell& a, const e2e::ScreenCell& b) {
  if (blank(a) && blank(b)) return a.background == b.background;
  return a.text == b.text && penOf(a) == penOf(b);
}

// The glyphs the line-drawing set draws as one byte, as xterm and libvterm
// show its letters `abcdefghijklmnopqrstuvwxyz{|}~.
bool inLineDrawingSet(const e2e::ScreenCell& c) {
  static const std::vector<std::string> glyphs = {
      "\u25C6", "\u2592", "\u2409", "\u240C", "\u240D", "\u240A", "\u00B0", "\u00B1", "\u2424", "\u240B", "\u2518",
      "\u2510", "\u250C", "\u2514", "\u253C", "\u23BA", "\u23BB", "\u2500", "\u23BC", "\u23BD", "\u251C", "\u2524",
      "\u2534", "\u252C", "\u2502", "\u2264", "\u2265", "\u03C0", "\u2260", "\u00A3", "\u00B7"};
  return std::find(glyphs.begin(), glyphs.end(), c.text) != glyphs.end();
}

// Whether the cell can be drawn with the terminal in the line-drawing set
// or out of it: in it, only its own glyphs, blanks, and the ASCII characters
// below 0x5F, which it leaves as they are (after a UTF-8 character libvterm
// draws the set's letters as plain ones: none is sent in it).
bool drawableIn(const e2e::ScreenCell& c, bool lineDrawing) {
  if (!lineDrawing || blank(c) || inLineDrawingSet(c)) return true;
  return c.text.size() == 1 && static_cast<unsigned char>(c.text[0]) < 0x5F;
}

long glyphBytes(const e2e::ScreenCell& c, bool lineDrawing = false) {
  if (blank(c) || (lineDrawing && inLineDrawingSet(c))) return 1;
  return static_cast<long>(c.text.size());
}

long colourParameter(int colour, bool foreground) {
  if (colour < 8) return 2;
  if (colour < 16) return foreground ? 2 : 3;
  return 5 + digits(colour);
}

long sgrBytes(const Pen& from, const Pen& to) {
  if (from == to) return 0;
  const bool reset = (from.bold && !to.bold) || (from.blink && !to.blink) ||
                     (from.foreground >= 0 && to.foreground < 0) || (from.background >= 0 && to.background < 0);
  const Pen was = reset ? Pen{} : from;
  long length = 0, count = 0;
  const auto add = [&](long n) {
    length += n;
    ++count;
  };
  if (reset) add(1);
  if (to.bold && !was.bold) add(1);
  if (to.blink && !was.blink) add(1);
  if (to.foreground >= 0 && to.foreground != was.foreground) add(colourParameter(to.foreground, true));
  if (to.background >= 0 && to.background != was.background) add(colourParameter(to.background, false));
  return count == 0 ? 0 : 3 + length + count - 1;
}

long steps(long count, long one) { return std::min(count * one, 3 + digits(count)); }

long vertical(int from, int to) {
  if (from == to) return 0;
  const long vpa = 3 + digits(to);
  return std::min(vpa, to > from ? steps(to - from, 1) : steps(from - to, 3));
}

// The cells of a row between two columns, as they stand: what sending
// them again costs and which pens would draw them as they are.
struct Gap {
  long bytes = 0;
  bool drawable = true;
  std::optional<Pen> pen;         // the one pen of its glyphs
  std::optional<int> background;  // the one background of its blanks

  bool drawnBy(const Pen& p) const {
    return drawable && (!pen || *pen == p) && (!background || *background == p.background);
  }
};

Gap gapOf(const std::vector<e2e::ScreenCell>& row, int from, int to, bool lineDrawing) {
  Gap gap;
  for (int column = from; column < to && gap.drawable; ++column) {
    const e2e::ScreenCell& c = row[static_cast<std::size_t>(column - 1)];
    if (!drawableIn(c, lineDrawing)) gap.drawable = false;
    gap.bytes += glyphBytes(c, lineDrawing);
    if (blank(c)) {
      if (gap.background && *gap.background != c.background) gap.drawable = false;
      gap.background = c.background;
    } else {
      if (gap.pen && *gap.pen != penOf(c)) gap.drawable = false;
      gap.pen = penOf(c);
    }
  }
  if (gap.pen && gap.background && gap.pen->background != *gap.background) gap.drawable = false;
  return gap;
}

struct Cursor {
  enum class Kind { at, pastEnd } kind = Kind::at;
  int row = 1, column = 1;
  bool operator==(const Cursor&) const = default;
};

// Where the cursor is after writing the cell at row, column.
Cursor cursorAfter(int row, int column, int columns) {
  return column < columns ? Cursor{Cursor::Kind::at, row, column + 1} : Cursor{Cursor::Kind::pastEnd, row, column};
}

// The cheapest move for a pen that can (or cannot) send each gap again.
struct Moves {
  long cost[2][2];  // [gap from the cursor's column drawable][gap from column 1 drawable]
  Gap fromCursor, fromStart;
  long forPen(const Pen& p) const { return cost[fromCursor.drawnBy(p)][fromStart.drawnBy(p)]; }
};

// The cells on the way are sent again in the charset `lineDrawing` says.
Moves movesTo(const Cursor& cursor, int row, int column, const std::vector<e2e::ScreenCell>& cells, bool lineDrawing) {
  Moves m{};
  const bool there = cursor.kind == Cursor::Kind::at && cursor.row == row && cursor.column == column;
  if (cursor.kind == Cursor::Kind::at && column > cursor.column) {
    m.fromCursor = gapOf(cells, cursor.column, column, lineDrawing);
  }
  if (column > 1) m.fromStart = gapOf(cells, 1, column, lineDrawing);
  for (int a = 0; a < 2; ++a) {
    for (int b = 0; b < 2; ++b) {
      long best = row == 1 && column == 1 ? 3 : 4 + digits(row) + digits(column);
      if (there) best = 0;
      const long hpa = 3 + digits(column);
      if (cursor.kind == Cursor::Kind::at && !there) {
        long across = 0;
        if (column > cursor.column) {
          across = std::min(hpa, steps(column - cursor.column, 3));
          if (a) across = std::min(across, m.fromCursor.bytes);
        } else if (column < cursor.column) {
          across = std::min(hpa, steps(cursor.column - column, 1));
        }
        best = std::min(best, vertical(cursor.row, row) + across);
      }
      if (!there) {
        long across = 0;
        if (column > 1) {
          across = std::min(hpa, steps(column - 1, 3));
          if (b) across = std::min(across, m.fromStart.bytes);
        }
        best = std::min(best, 1 + vertical(cursor.row, row) + across);
      }
      m.cost[a][b] = best;
    }
  }
  return m;
}

struct State {
  Pen pen;
  Cursor cursor;
  bool lineDrawing;  // the terminal in its line-drawing set
  long cost;
};

void keep(std::vector<State>& states, const Pen& pen, const Cursor& cursor, bool lineDrawing, long cost) {
  for (State& s : states) {
    if (s.pen == pen && s.cursor == cursor && s.lineDrawing == lineDrawing) {
      s.cost = std::min(s.cost, cost);
      return;
    }
  }
  states.push_back({pen, cursor, lineDrawing, cost});
}

// The pens worth trying for a blank of background `background`: what
// its visible part leaves free taken from the pens before it and from the
// next glyphs to draw, or nothing.
std::vector<Pen> blankPens(const std::vector<State>& incoming, const std::vector<Pen>& ahead, int background) {
  std::vector<Pen> pens;
  const auto add = [&](Pen p) {
    p.background = background;
    if (std::find(pens.begin(), pens.end(), p) == pens.end()) pens.push_back(p);
  };
  for (const State& s : incoming) add(s.pen);
  for (const Pen& p : ahead) add(p);
  add(Pen{});
  return pens;
}

// rep of an ASCII character only, and out of the line-drawing set: after a
// UTF-8 one, tmux (which runs under xterm-256color as often as not) repeats
// nothing, and in the set it may not repeat.
bool repeatable(const e2e::ScreenCell& c, bool lineDrawing) {
  return !lineDrawing && (blank(c) || (c.text.size() == 1 && static_cast<unsigned char>(c.text[0]) < 0x80));
}

// Whether drawing `target` in `pen` leaves `cell` looking as it should.
bool drawnAs(const e2e::ScreenCell& cell, const e2e::ScreenCell& target, const Pen& pen) {
  if (blank(target)) return blank(cell) && cell.background == pen.background;
  return cell.text == target.text && penOf(cell) == pen;
}

// The changed cells drawn in reading order, each alone or in a run along
// its row: rep of an ASCII character over the cells that it draws in the
// same pen as they should be, and for blanks ech, or el where the run
// reaches the end of the row. `states[k]` are the ways of having drawn the first k changed
// cells: the pen and the cursor they leave, and their cheapest cost.
long drawInOrder(const ScreenSnapshot& before, const ScreenSnapshot& after, std::vector<State> start) {
  const int columns = after.columns;
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < after.cells.size(); ++i) {
    if (i >= before.cells.size() || !sameLook(before.cells[i], after.cells[i])) changed.push_back(i);
  }
  std::vector<std::vector<State>> states(changed.size() + 1);
  states[0] = std::move(start);
  std::vector<e2e::ScreenCell> rowCells;
  int rowLoaded = 0;
  const auto rowOf = [&](std::size_t k) { return static_cast<int>(changed[k]) / columns + 1; };
  const auto columnOf = [&](std::size_t k) { return static_cast<int>(changed[k]) % columns + 1; };
  for (std::size_t k = 0; k < changed.size(); ++k) {
    const std::size_t i = changed[k];
    const int row = rowOf(k);
    const int column = columnOf(k);
    if (row != rowLoaded) {
      rowCells.assign(after.cells.begin() + (row - 1) * columns, after.cells.begin() + row * columns);
      rowLoaded = row;
    }
    const e2e::ScreenCell& target = after.cells[i];
    std::vector<Pen> pens;
    if (blank(target)) {
      std::vector<Pen> ahead;
      for (std::size_t j = k + 1; j < changed.size() && ahead.size() < 3; ++j) {
        const e2e::ScreenCell& next = after.cells[changed[j]];
        if (!blank(next) && std::find(ahead.begin(), ahead.end(), penOf(next)) == ahead.end()) {
          ahead.push_back(penOf(next));
        }
      }
      pens = blankPens(states[k], ahead, target.background);
    } else {
      pens = {penOf(target)};
    }
    // The moves from each way of having drawn so far, the cells on the way
    // sent again out of the line-drawing set or in it.
    std::vector<std::array<Moves, 2>> moves;
    for (const State& s : states[k]) {
      moves.push_back({movesTo(s.cursor, row, column, rowCells, false), movesTo(s.cursor, row, column, rowCells, true)});
    }
    for (const bool lineDrawing : {false, true}) {
      if (!drawableIn(target, lineDrawing)) continue;
      const long glyph = glyphBytes(target, lineDrawing);
      for (const Pen& pen : pens) {
        long best = never;
        for (std::size_t n = 0; n < states[k].size(); ++n) {
          const State& s = states[k][n];
          const long change = sgrBytes(s.pen, pen);
          const bool switches = s.lineDrawing != lineDrawing;
          // The move in the old colours and charset then the changes, or either change first.
          long move = never;
          for (const bool movedIn : {s.lineDrawing, lineDrawing}) {
            if (movedIn != s.lineDrawing && !switches) continue;
            const Moves& way = moves[n][movedIn ? 1 : 0];
            move = std::min({move, way.forPen(s.pen), change > 0 ? way.forPen(pen) : never});
          }
          best = std::min(best, s.cost + change + (switches ? charsetSwitchBytes : 0) + move);
        }
        if (best >= never) continue;
        keep(states[k + 1], pen, cursorAfter(row, column, columns), lineDrawing, best + glyph);
        int last = column;
        while (last < columns && drawnAs(rowCells[static_cast<std::size_t>(last)], target, pen)) ++last;
        std::size_t m = k + 1;
        for (; m < changed.size() && rowOf(m) == row && columnOf(m) <= last; ++m) {
          const long count = columnOf(m) - column + 1;
          if (repeatable(target, lineDrawing)) {
            keep(states[m + 1], pen, cursorAfter(row, columnOf(m), columns), lineDrawing,
                 best + glyph + repBytes(count));
          }
          if (blank(target)) {
            keep(states[m + 1], pen, Cursor{Cursor::Kind::at, row, column}, lineDrawing, best + echBytes(count));
          }
        }
        if (blank(target) && last == columns) {
          keep(states[m], pen, Cursor{Cursor::Kind::at, row, column}, lineDrawing, best + elBytes);
        }
      }
    }
  }
  long best = never;
  for (const State& s : states.back()) best = std::min(best, s.cost);
  return best;
}

}  // namespace

long byteBound(const ScreenSnapshot& shownBefore, const ScreenSnapshot& shownAfter, const TerminalStart& start) {
  ScreenSnapshot before = shownBefore, after = shownAfter;
  for (e2e::ScreenCell& c : before.cells) c = asShown(c);
  for (e2e::ScreenCell& c : after.cells) c = asShown(c);
  const Pen pen = penOf(start.pen);
  // Where it is not known whether the terminal is in its line-drawing set, either.
  std::vector<bool> charsets;
  if (start.inLineDrawingSet != std::optional<bool>(true)) charsets.push_back(false);
  if (start.inLineDrawingSet != std::optional<bool>(false)) charsets.push_back(true);
  std::vector<State> from;
  for (const bool lineDrawing : charsets) from.push_back({pen, {Cursor::Kind::at, start.row, start.column}, lineDrawing, 0});
  long best = drawInOrder(before, after, from);

  // Or clear the screen first in one of the backgrounds it will show: then
  // every glyph is drawn, so only a change about as large as the screen
  // can come out cheaper.
  long glyphs = clearBytes;
  for (const e2e::ScreenCell& c : after.cells) glyphs += blank(c) ? 0 : glyphBytes(c, inLineDrawingSet(c));
  if (best <= glyphs) return best;
  std::vector<int> backgrounds;
  for (const e2e::ScreenCell& c : after.cells) {
    if (std::find(backgrounds.begin(), backgrounds.end(), c.background) == backgrounds.end()) {
      backgrounds.push_back(c.background);
    }
  }
  std::vector<Pen> glyphPens;
  for (const e2e::ScreenCell& c : after.cells) {
    if (!blank(c) && glyphPens.empty()) glyphPens.push_back(penOf(c));
  }
  const State unchanged{pen, {}, false, 0};
  for (const int background : backgrounds) {
    e2e::ScreenCell cleared;
    cleared.text = " ";
    cleared.background = background;
    const ScreenSnapshot blankBefore{after.rows, after.columns,
                                     std::vector<e2e::ScreenCell>(after.cells.size(), cleared)};
    std::vector<State> states;
    for (const Pen& p : blankPens({unchanged}, glyphPens, background)) {
      for (const bool lineDrawing : charsets) {
        keep(states, p, Cursor{Cursor::Kind::at, 1, 1}, lineDrawing, sgrBytes(pen, p) + clearBytes);
      }
    }
    best = std::min(best, drawInOrder(blankBefore, after, states));
  }
  return best;
}

std::optional<bool> lineDrawingSetAfter(std::string_view bytes) {
  const std::size_t in = bytes.rfind("\033(0"), out = bytes.rfind("\033(B");
  if (in == std::string_view::npos && out == std::string_view::npos) return std::nullopt;
  return out == std::string_view::npos || (in != std::string_view::npos && in > out);
}

long modeBytes(std::string_view sent) {
  // Each mode as it may be sent, and xterm-256color's string for it: smcup,
  // smkx, civis, and the button reports in either encoding.
  struct Mode {
    std::string_view sent;
    std::string_view fewest;
  };
  static constexpr std::array modes = {
      Mode{"\033[?1049h", "\033[?1049h\033[22;0;0t"}, Mode{"\033[?1h", "\033[?1h\033="},
      Mode{"\033[?25l", "\033[?25l"},                 Mode{"\033[?1000h", "\033[?1000h"},
      Mode{"\033[?1002h", "\033[?1002h"},             Mode{"\033[?1006h", "\033[?1006h"},
  };
  long bytes = 0;
  for (const Mode& mode : modes) {
    if (sent.find(mode.sent) != std::string_view::npos) bytes += static_cast<long>(mode.fewest.size());
  }
  return bytes;
}

}  // namespace orario::bench
