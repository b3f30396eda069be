// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/cursor_moves.h"

#include <algorithm>

#include "terminal/terminfo_expansion.h"

namespace orario {

// Works out the cheapest bytes that take the cursor to a cell, then writes them. The constructor
// sizes the row, column and relative steps once; plan() compares absolute, cursor-relative and
// carriage-return moves by size alone, and append() builds the winner, given the same resend as
// plan(). Expanded strings are kept in mutable buffers that const methods fill, so one object is
// not for two threads at once, and a view into a buffer must be used before the next expansion.
std::string_view CursorMoves::Counted::first(int n) const {
  std::string expanded = string(n - offset);
  // One byte holds the size and 16 bits the place, so a string past either limit is not kept and
  // is expanded again at each call.
  if (expanded.size() > 255 || kept.size() + 1 + expanded.size() > 0xFFFF) {
    unkept = std::move(expanded);
    return unkept;
  }
  // The place is that of the first byte, after its size, so it is never 0: a 4-byte string kept
  // first gets 1, and the next gets 6.
  at[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(kept.size() + 1);
  kept += static_cast<char>(expanded.size());
  kept += expanded;
  return std::string_view(kept).substr(kept.size() - expanded.size());
}

CursorMoves::CursorMoves(const OutputCapabilities& c)
    : cup_(c.cup),
      home_(c.home),
      cuf1_(c.cuf1),
      cub1_(c.cub1),
      cud1_(c.cud1),
      cuu1_(c.cuu1),
      cr_(c.cr),
      hpa_(c.hpa, 1),
      vpa_(c.vpa, 1),
      cuf_(c.cuf, 0),
      cub_(c.cub, 0),
      cud_(c.cud, 0),
      cuu_(c.cuu, 0) {
  // Every way's size known before the first move: a move is then planned from sizes alone.
  for (int n = 1; n <= screenColumns; ++n) {
    const auto i = static_cast<std::size_t>(n);
    forward_[i] = workedOutWay(Table::forward, n);
    back_[i] = workedOutWay(Table::back, n);
    toColumn_[i] = workedOutWay(Table::toColumn, n);
  }
  for (int n = 1; n <= maxScreenRows; ++n) {
    const auto i = static_cast<std::size_t>(n);
    down_[i] = workedOutWay(Table::down, n);
    up_[i] = workedOutWay(Table::up, n);
    toRow_[i] = workedOutWay(Table::toRow, n);
  }
  // Needs forward_ and toColumn_ filled above. With a 5-byte move to column 40 and nothing
  // shorter, the least is 5, not the 39 cells before it.
  for (int column = 2; column <= screenColumns; ++column) {
    // Each cell sent again takes a byte at least.
    std::size_t least = static_cast<std::size_t>(column - 1);
    for (const Way& way : {this->way(Table::toColumn, column), this->way(Table::forward, column - 1)}) {
      if (way.size > 0) least = std::min<std::size_t>(least, way.size);
    }
    acrossFromStart_[static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(least);
  }
  if (cup_.empty()) return;
  // size(row, column) = size(row, first column) + size(first row, column) - size(first row, first column),
  // where the corners and a few cells within bear it out.
  const auto size = [this](int row, int column) { return cup_.size(row - 1, column - 1); };
  // With row and column printed in decimal, a 6-byte corner and 7 bytes each for (10, 1) and (1,
  // 10) give 7 + (7 - 6) = 8 for (10, 10).
  const std::size_t corner = size(1, 1);
  absoluteBySum_ = corner > 0 && corner < 256;
  for (int row = 1; row <= maxScreenRows && absoluteBySum_; ++row) {
    const std::size_t rowSize = size(row, 1);
    absoluteBySum_ = rowSize > 0 && rowSize < 256;
    absoluteRowSizes_[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(rowSize);
  }
  for (int column = 1; column <= screenColumns && absoluteBySum_; ++column) {
    const std::size_t columnSize = size(1, column);
    // A column's move shorter than the corner's would wrap round in the unsigned subtraction, so
    // it gives up the sum.
    absoluteBySum_ = columnSize >= corner && columnSize - corner < 256;
    absoluteColumnSizes_[static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(columnSize - corner);
  }
  // Rows 9 and 10, and columns 9 and 10, stand on either side of a digit more; one cell the sum
  // gets wrong gives it up for the whole grid.
  for (const auto& [row, column] : {std::pair{maxScreenRows, screenColumns}, std::pair{10, 10}, std::pair{9, 10},
                                    std::pair{10, 100 % screenColumns}, std::pair{maxScreenRows, 9}}) {
    absoluteBySum_ = absoluteBySum_ && size(row, column) == std::size_t{absoluteRowSizes_[static_cast<std::size_t>(row)]} +
                                                             absoluteColumnSizes_[static_cast<std::size_t>(column)];
  }
  // Left empty when a template fills cup_ in, which sends later calls straight to cup_ instead of
  // keptAbsolute().
  if (!cup_.templated()) absoluteAt_.assign(static_cast<std::size_t>(maxScreenRows * screenColumns), 0);
}

CursorMoves::Parts CursorMoves::parts(Table table) const {
  switch (table) {
    case Table::forward: return {&cuf1_, &cuf_, forward_.data()};
    case Table::back: return {&cub1_, &cub_, back_.data()};
    case Table::down: return {&cud1_, &cud_, down_.data()};
    case Table::up: return {&cuu1_, &cuu_, up_.data()};
    case Table::toColumn: return {nullptr, &hpa_, toColumn_.data()};
    case Table::toRow: return {nullptr, &vpa_, toRow_.data()};
    case Table::none: break;
  }
  return {};
}

CursorMoves::Way CursorMoves::workedOutWay(Table table, int n) const {
  const Parts p = parts(table);
  Way way;
  // The cheaper of `one` repeated n times and `many` with n.
  const bool counted = !p.many->string.empty();
  const std::size_t countedSize = counted ? p.many->string.size(n - p.many->offset) : 0;
  const std::size_t repeatedSize = p.one ? p.one->size() * static_cast<std::size_t>(n) : 0;
  // A tie goes to the counted string: a one-byte backspace is repeated for 3 columns against 4
  // counted bytes, but not for 4. With neither string the size is 0, no way.
  if (p.one && !p.one->empty() && (!counted || repeatedSize < countedSize)) {
    // Capped, since a size cut to 16 bits could pass for a small one and win.
    way = Way{static_cast<std::uint16_t>(std::min<std::size_t>(repeatedSize, 0xFFFF)), true};
  } else {
    way = Way{static_cast<std::uint16_t>(std::min<std::size_t>(countedSize, 0xFFFF)), false};
  }
  return way;
}

void CursorMoves::appendStep(std::string& out, const Step& step) const {
  // Must come before the lookup: a step of table none has no ways to read.
  if (step.size == 0) return;
  const Parts p = parts(step.table);
  if (p.ways[step.n].repeated) {
    if (p.one->size() == 1) {
      out.append(step.n, p.one->front());  // a line feed or a backspace, most often
    } else {
      for (int i = 0; i < step.n; ++i) out += *p.one;
    }
  } else {
    out += (*p.many)[step.n];
  }
}

bool CursorMoves::homeInstead(int row, int column, std::size_t cupSize) const {
  // On equal sizes cup_ is sent. absoluteSizeElsewhere() and appendAbsolute() both ask here, so
  // the size planned is that of the bytes written.
  return row == 1 && column == 1 && !home_.empty() && (home_.size() < cupSize || cup_.empty());
}

std::string_view CursorMoves::keptAbsolute(int row, int column) const {
  std::uint16_t& at = absoluteAt_[static_cast<std::size_t>((row - 1) * screenColumns + (column - 1))];
  if (at == 0) {
    std::string move = cup_(row - 1, column - 1);
    if (absoluteBytes_.size() + 1 + move.size() > 0xFFFF || move.size() > 255) {
      // A terminal whose moves would not all fit: this one is not kept.
      unkeptAbsolute_ = std::move(move);
      return unkeptAbsolute_;
    }
    // Each kept as its size, then its bytes.
    at = static_cast<std::uint16_t>(absoluteBytes_.size() + 1);
    absoluteBytes_ += static_cast<char>(move.size());
    absoluteBytes_ += move;
  }
  // Viewed only after the append above, which may move the buffer; the size is read unsigned, as
  // 200 would be negative in a signed char.
  return std::string_view(absoluteBytes_.data() + at, static_cast<unsigned char>(absoluteBytes_[at - 1]));
}

std::string CursorMoves::absolute(int row, int column) const {
  std::string out;
  appendAbsolute(out, row, column);
  return out;
}

void CursorMoves::appendAbsolute(std::string& out, int row, int column) const {
  const bool inGrid = row >= 1 && row <= maxScreenRows && column >= 1 && column <= screenColumns;
  if (inGrid && !absoluteAt_.empty()) {
    const std::string_view cup = keptAbsolute(row, column);
    out += homeInstead(row, column, cup.size()) ? std::string_view(home_) : cup;
  } else if (homeInstead(row, column, cup_.size(row - 1, column - 1))) {
    out += home_;
  } else {
    cup_.append(out, row - 1, column - 1);
  }
}

std::size_t CursorMoves::absoluteSizeElsewhere(int row, int column) const {
  const bool inGrid = row >= 1 && row <= maxScreenRows && column >= 1 && column <= screenColumns;
  std::size_t size = 0;
  if (inGrid && absoluteBySum_) {
    size = std::size_t{absoluteRowSizes_[static_cast<std::size_t>(row)]} +
           absoluteColumnSizes_[static_cast<std::size_t>(column)];
  } else if (inGrid && !absoluteAt_.empty()) {
    size = keptAbsolute(row, column).size();
  } else {
    size = cup_.size(row - 1, column - 1);
  }
  return homeInstead(row, column, size) ? home_.size() : size;
}

inline bool CursorMoves::vertical(int fromRow, int toRow, Step& way) const {
  way = Step{};
  if (fromRow == toRow) return true;
  const Step to = step(Table::toRow, toRow);
  const Step relative = toRow > fromRow ? step(Table::down, toRow - fromRow) : step(Table::up, fromRow - toRow);
  if (to.size > 0) way = to;
  // The move to the row wins a tie. With no way at all the size stays 0, and plan() drops both
  // ways that start from the cursor.
  if (relative.size > 0 && (way.size == 0 || relative.size < way.size)) way = relative;
  return way.size > 0;
}

inline bool CursorMoves::horizontal(int row, int fromColumn, int toColumn, const CellResend* resend, std::size_t limit,
                             Across& way) const {
  way = Across{};
  if (fromColumn == toColumn) return true;
  // The move to the column, unless the relative one is shorter.
  const bool forward = toColumn > fromColumn;
  const Step to = step(Table::toColumn, toColumn);
  const Step relative = forward ? step(Table::forward, toColumn - fromColumn) : step(Table::back, fromColumn - toColumn);
  way.step = relative.size > 0 && (to.size == 0 || relative.size < to.size) ? relative : to;
  const bool found = way.step.size > 0;
  // Cells are sent left to right, so going back has the steps alone.
  if (!forward) return found;
  // Resending must beat the step: against 4 bytes at most 3 are allowed, so only 3 cells or fewer
  // are worth asking about. Testing found first keeps the subtraction from wrapping below 0.
  const std::size_t allowed = found ? std::min<std::size_t>(limit, way.step.size - 1u) : limit;
  // Each cell sent again takes a byte at least.
  if (resend && allowed > 0 && static_cast<std::size_t>(toColumn - fromColumn) <= allowed) {
    const std::optional<std::size_t> resent = resend->length(row, fromColumn, toColumn, allowed);
    if (resent && (!found || *resent < way.step.size)) {
      way.resent = true;
      way.resentSize = *resent;
      return true;
    }
  }
  return found;
}

CursorMoves::Plan CursorMoves::plan(const CursorPlace& from, int row, int column, const CellResend* resend) const {
  Plan plan;
  plan.row = row;
  plan.column = column;
  // An empty plan, for which append() writes nothing. A cursor past the end does not count as
  // there, for its wrap is still pending.
  if (from.kind == CursorPlace::Kind::at && from.row == row && from.column == column) return plan;
  // Only the lengths of the ways are compared; the winner alone is built.
  constexpr std::size_t none = std::size_t(-1);
  std::size_t best = cup_.empty() ? none : absoluteSize(row, column);
  // What the cells sent again may cost to beat the best move so far after `used` bytes.
  const auto budget = [&best](std::size_t used) -> std::size_t {
    if (best == none) return none;
    // One byte less than a tie: with best 8 and 3 used, 4 may be spent, for 7 in all. A budget of
    // 0 rules resending out.
    return best > used + 1 ? best - used - 1 : 0;
  };
  enum class Way { absolute, fromCursor, fromReturn } way = Way::absolute;
  Across acrossFromCursor, acrossFromReturn;
  // The rows to go down or up are the same for both ways that start from the cursor.
  Step down;
  const bool inGrid = row >= 1 && row <= maxScreenRows && column >= 1 && column <= screenColumns;
  if (inGrid && from.kind != CursorPlace::Kind::unknown && vertical(from.row, row, down)) {
    if (from.kind == CursorPlace::Kind::at &&
        horizontal(row, from.column, column, resend, budget(down.size), acrossFromCursor) &&
        down.size + acrossFromCursor.size() < best) {
      best = down.size + acrossFromCursor.size();
      way = Way::fromCursor;
    }
    // A carriage return is sure to work after the last column too.
    const std::size_t used = cr_.size() + down.size;
    // The least across is tested first, a table lookup that spares horizontal() and its resend
    // query when the return cannot win.
    if (!cr_.empty() && used + acrossFromStart(column) < best &&
        horizontal(row, 1, column, resend, budget(used), acrossFromReturn) && used + acrossFromReturn.size() < best) {
      best = used + acrossFromReturn.size();
      way = Way::fromReturn;
    }
  }
  // With no absolute move either, the plan is empty with size 0, the same as for a cursor already
  // there, so size 0 alone does not prove that the cursor arrives.
  if (way == Way::absolute) {
    plan.absolute = !cup_.empty();
    plan.size = plan.absolute ? best : 0;
    return plan;
  }
  const Across& across = way == Way::fromCursor ? acrossFromCursor : acrossFromReturn;
  plan.carriageReturn = way == Way::fromReturn;
  plan.down = down;
  plan.across = across.step;
  plan.resent = across.resent;
  plan.resendFrom = way == Way::fromCursor ? from.column : 1;
  plan.size = best;
  return plan;
}

void CursorMoves::append(std::string& out, const Plan& plan, const CellResend* resend) const {
  if (plan.absolute) {
    appendAbsolute(out, plan.row, plan.column);  // built only now that it has won
    return;
  }
  if (plan.carriageReturn) out += cr_;
  // The row comes before the cells: horizontal() asked about cells of the target row, and sent
  // earlier they would be drawn over the starting one. After a return the pending wrap is gone, so
  // the row move can be relied on.
  appendStep(out, plan.down);
  if (plan.resent && resend) {
    resend->append(out, plan.row, plan.resendFrom, plan.column);
  } else {
    appendStep(out, plan.across);
  }
}

}  // namespace orario
