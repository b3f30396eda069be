#include "terminal/cursor_moves.h"

#include <algorithm>

#include "screen/screen_buffer.h"
#include "terminal/terminfo_parameters.h"

namespace orario {

namespace {

// [n] for n = 0 ... last: the string with n, or with n - 1 where the
// terminal counts from 0 (a row or column); empty without the string.
std::vector<std::string> expandedFor(const std::string& capability, int last, int offset) {
  if (capability.empty()) return {};
  std::vector<std::string> table(static_cast<std::size_t>(last + 1));
  const PreparedTerminfo prepared(capability);
  for (int n = 1; n <= last; ++n) prepared.appendTo(table[static_cast<std::size_t>(n)], {n - offset});
  return table;
}

const std::string* entry(const std::vector<std::string>& table, int n) {
  return n > 0 && static_cast<std::size_t>(n) < table.size() ? &table[static_cast<std::size_t>(n)] : nullptr;
}

void appendStep(std::string& out, const CursorMoves::Step& step) {
  for (int i = 0; i < step.times; ++i) out += step.text;
}

}  // namespace

CursorMoves::CursorMoves(const OutputCapabilities& c)
    : cup_(c.cup),
      home_(c.home),
      cuf1_(c.cuf1),
      cub1_(c.cub1),
      cud1_(c.cud1),
      cuu1_(c.cuu1),
      cr_(c.cr),
      hpa_(expandedFor(c.hpa, screenColumns, 1)),
      vpa_(expandedFor(c.vpa, maxScreenRows, 1)),
      cuf_(expandedFor(c.cuf, screenColumns, 0)),
      cub_(expandedFor(c.cub, screenColumns, 0)),
      cud_(expandedFor(c.cud, maxScreenRows, 0)),
      cuu_(expandedFor(c.cuu, maxScreenRows, 0)),
      absoluteSizes_(static_cast<std::size_t>(maxScreenRows * screenColumns), 0) {
  const auto table = [](const std::string& one, const std::vector<std::string>& many, int last) {
    std::vector<Step> best(static_cast<std::size_t>(last + 1));
    for (int n = 1; n <= last; ++n) best[static_cast<std::size_t>(n)] = steps(one, many, n);
    return best;
  };
  forward_ = table(cuf1_, cuf_, screenColumns);
  back_ = table(cub1_, cub_, screenColumns);
  down_ = table(cud1_, cud_, maxScreenRows);
  up_ = table(cuu1_, cuu_, maxScreenRows);
  // A string with a count and none repeated: the move to n.
  toColumn_ = table(std::string(), hpa_, screenColumns);
  toRow_ = table(std::string(), vpa_, maxScreenRows);
  acrossFromStart_.assign(static_cast<std::size_t>(screenColumns + 1), 0);
  for (std::size_t column = 2; column <= static_cast<std::size_t>(screenColumns); ++column) {
    // Each cell sent again takes a byte at least.
    std::size_t least = column - 1;
    for (const Step& step : {toColumn_[column], forward_[column - 1]}) {
      if (step.times > 0) least = std::min(least, step.size());
    }
    acrossFromStart_[column] = least;
  }
}

bool CursorMoves::homeInstead(int row, int column, std::size_t cupSize) const {
  return row == 1 && column == 1 && !home_.empty() && (home_.size() < cupSize || cup_.empty());
}

std::string CursorMoves::absolute(int row, int column) const {
  std::string cup;
  cup_.appendTo(cup, {row - 1, column - 1});
  return homeInstead(row, column, cup.size()) ? home_ : cup;
}

std::size_t CursorMoves::absoluteSize(int row, int column) const {
  const bool inGrid = row >= 1 && row <= maxScreenRows && column >= 1 && column <= screenColumns;
  std::uint8_t* kept = inGrid ? &absoluteSizes_[static_cast<std::size_t>((row - 1) * screenColumns + (column - 1))] : nullptr;
  if (kept && *kept != 0) return *kept;
  std::size_t size = cup_.length({row - 1, column - 1});
  if (homeInstead(row, column, size)) size = home_.size();
  if (kept && size > 0 && size < 256) *kept = static_cast<std::uint8_t>(size);
  return size;
}

CursorMoves::Step CursorMoves::steps(const std::string& one, const std::vector<std::string>& many, int count) {
  const std::string* counted = entry(many, count);
  if (!one.empty() && (!counted || one.size() * static_cast<std::size_t>(count) < counted->size())) {
    return Step{one, count};
  }
  if (counted) return Step{*counted, 1};
  return Step{};
}

bool CursorMoves::vertical(int fromRow, int toRow, Step& way) const {
  way = Step{};
  if (fromRow == toRow) return true;
  const Step& to = toRow_[static_cast<std::size_t>(toRow)];
  const Step& relative = toRow > fromRow ? down_[static_cast<std::size_t>(toRow - fromRow)]
                                         : up_[static_cast<std::size_t>(fromRow - toRow)];
  if (to.times > 0) way = to;
  if (relative.times > 0 && (way.times == 0 || relative.size() < way.size())) way = relative;
  return way.times > 0;
}

bool CursorMoves::horizontal(int row, int fromColumn, int toColumn, const CellResend* resend, std::size_t limit,
                             Across& way) const {
  way = Across{};
  if (fromColumn == toColumn) return true;
  bool found = false;
  const auto keepShorter = [&](const Step& step) {
    if (step.times > 0 && (!found || step.size() < way.size())) {
      way.step = step;
      found = true;
    }
  };
  keepShorter(toColumn_[static_cast<std::size_t>(toColumn)]);
  if (toColumn > fromColumn) {
    keepShorter(forward_[static_cast<std::size_t>(toColumn - fromColumn)]);
    const std::size_t allowed = found ? std::min(limit, way.size() - 1) : limit;
    if (resend && allowed > 0) {
      const std::optional<std::size_t> resent = resend->length(row, fromColumn, toColumn, allowed);
      if (resent && (!found || *resent < way.size())) {
        way.resent = true;
        way.resentSize = *resent;
        found = true;
      }
    }
  } else {
    keepShorter(back_[static_cast<std::size_t>(fromColumn - toColumn)]);
  }
  return found;
}

CursorMoves::Plan CursorMoves::plan(const CursorPlace& from, int row, int column, const CellResend* resend) const {
  Plan plan;
  plan.row = row;
  plan.column = column;
  if (from.kind == CursorPlace::Kind::at && from.row == row && from.column == column) return plan;
  // Only the lengths of the ways are compared; the winner alone is built.
  constexpr std::size_t none = std::size_t(-1);
  std::size_t best = cup_.empty() ? none : absoluteSize(row, column);
  // What the cells sent again may cost to beat the best move so far after `used` bytes.
  const auto budget = [&best](std::size_t used) -> std::size_t {
    if (best == none) return none;
    return best > used + 1 ? best - used - 1 : 0;
  };
  enum class Way { absolute, fromCursor, fromReturn } way = Way::absolute;
  Across acrossFromCursor, acrossFromReturn;
  // The rows to go down or up are the same for both ways that start from the cursor.
  Step down;
  const bool inGrid = row >= 1 && row <= maxScreenRows && column >= 1 && column <= screenColumns;
  if (inGrid && from.kind != CursorPlace::Kind::unknown && vertical(from.row, row, down)) {
    if (from.kind == CursorPlace::Kind::at &&
        horizontal(row, from.column, column, resend, budget(down.size()), acrossFromCursor) &&
        down.size() + acrossFromCursor.size() < best) {
      best = down.size() + acrossFromCursor.size();
      way = Way::fromCursor;
    }
    // A carriage return is sure to work after the last column too.
    const std::size_t used = cr_.size() + down.size();
    if (!cr_.empty() && used + acrossFromStart_[static_cast<std::size_t>(column)] < best &&
        horizontal(row, 1, column, resend, budget(used), acrossFromReturn) && used + acrossFromReturn.size() < best) {
      best = used + acrossFromReturn.size();
      way = Way::fromReturn;
    }
  }
  if (way == Way::absolute) {
    plan.absolute = !cup_.empty();
    plan.size = plan.absolute ? best : 0;
    return plan;
  }
  const Across& across = way == Way::fromCursor ? acrossFromCursor : acrossFromReturn;
  if (way == Way::fromReturn) plan.first = Step{cr_, 1};
  plan.down = down;
  plan.across = across.step;
  plan.resent = across.resent;
  plan.resendFrom = way == Way::fromCursor ? from.column : 1;
  plan.size = best;
  return plan;
}

void CursorMoves::append(std::string& out, const Plan& plan, const CellResend* resend) const {
  if (plan.absolute) {
    out += absolute(plan.row, plan.column);  // built only now that it has won
    return;
  }
  appendStep(out, plan.first);
  appendStep(out, plan.down);
  if (plan.resent && resend) {
    resend->append(out, plan.row, plan.resendFrom, plan.column);
  } else {
    appendStep(out, plan.across);
  }
}

}  // namespace orario
