#include "terminal/cursor_moves.h"

#include "terminal/terminfo_parameters.h"

namespace orario {

namespace {

void keepShorter(std::optional<std::string>& best, std::optional<std::string> candidate) {
  if (candidate && (!best || candidate->size() < best->size())) best = std::move(candidate);
}

}  // namespace

CursorMoves::CursorMoves(const OutputCapabilities& c)
    : cup_(c.cup),
      home_(c.home),
      hpa_(c.hpa),
      vpa_(c.vpa),
      cuf_(c.cuf),
      cuf1_(c.cuf1),
      cub_(c.cub),
      cub1_(c.cub1),
      cud_(c.cud),
      cud1_(c.cud1),
      cuu_(c.cuu),
      cuu1_(c.cuu1),
      cr_(c.cr) {}

std::string CursorMoves::absolute(int row, int column) const {
  if (row == 1 && column == 1 && !home_.empty() && home_.size() < cup_.size()) return home_;
  return expandTerminfo(cup_, {row - 1, column - 1});
}

std::optional<std::string> CursorMoves::steps(const std::string& one, const std::string& many, int count) const {
  std::optional<std::string> best;
  if (!many.empty()) best = expandTerminfo(many, {count});
  if (!one.empty() && (!best || one.size() * static_cast<std::size_t>(count) < best->size())) {
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += one;
    best = std::move(repeated);
  }
  return best;
}

std::optional<std::string> CursorMoves::vertical(int fromRow, int toRow) const {
  if (fromRow == toRow) return std::string();
  std::optional<std::string> best;
  if (!vpa_.empty()) best = expandTerminfo(vpa_, {toRow - 1});
  keepShorter(best, toRow > fromRow ? steps(cud1_, cud_, toRow - fromRow) : steps(cuu1_, cuu_, fromRow - toRow));
  return best;
}

std::optional<std::string> CursorMoves::horizontal(int row, int fromColumn, int toColumn, const Resend& resend,
                                                   std::size_t limit) const {
  if (fromColumn == toColumn) return std::string();
  std::optional<std::string> best;
  if (!hpa_.empty()) best = expandTerminfo(hpa_, {toColumn - 1});
  if (toColumn > fromColumn) {
    keepShorter(best, steps(cuf1_, cuf_, toColumn - fromColumn));
    const std::size_t allowed = best ? std::min(limit, best->size() - 1) : limit;
    if (resend && allowed > 0) keepShorter(best, resend(row, fromColumn, toColumn, allowed));
  } else {
    keepShorter(best, steps(cub1_, cub_, fromColumn - toColumn));
  }
  return best;
}

std::string CursorMoves::cheapest(const CursorPlace& from, int row, int column, const Resend& resend) const {
  if (from.kind == CursorPlace::Kind::at && from.row == row && from.column == column) return {};
  std::optional<std::string> best;
  if (!cup_.empty()) best = absolute(row, column);
  // What cells sent again may cost to beat the best move so far after `used` bytes.
  const auto budget = [&](std::size_t used) -> std::size_t {
    if (!best) return std::size_t(-1);
    return best->size() > used + 1 ? best->size() - used - 1 : 0;
  };
  if (from.kind == CursorPlace::Kind::at) {
    if (const std::optional<std::string> down = vertical(from.row, row)) {
      if (std::optional<std::string> across = horizontal(row, from.column, column, resend, budget(down->size()))) {
        keepShorter(best, *down + *across);
      }
    }
  }
  // A carriage return is sure to work after the last column too.
  if (from.kind != CursorPlace::Kind::unknown && !cr_.empty()) {
    if (const std::optional<std::string> down = vertical(from.row, row)) {
      const std::size_t used = cr_.size() + down->size();
      if (std::optional<std::string> across = horizontal(row, 1, column, resend, budget(used))) {
        keepShorter(best, cr_ + *down + *across);
      }
    }
  }
  return best.value_or(std::string());
}

}  // namespace orario
