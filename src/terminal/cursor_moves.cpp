#include "terminal/cursor_moves.h"

#include <algorithm>

#include "screen/screen_buffer.h"
#include "terminal/terminfo_parameters.h"

namespace orario {

namespace {

void keepShorter(std::optional<std::string>& best, std::optional<std::string> candidate) {
  if (candidate && (!best || candidate->size() < best->size())) best = std::move(candidate);
}

// [n] for n = 0 ... last: the string with n, or with n - 1 where the
// terminal counts from 0 (a row or column); empty without the string.
std::vector<std::string> expandedFor(const std::string& capability, int last, int offset) {
  if (capability.empty()) return {};
  std::vector<std::string> table(static_cast<std::size_t>(last + 1));
  for (int n = 1; n <= last; ++n) table[static_cast<std::size_t>(n)] = expandTerminfo(capability, {n - offset});
  return table;
}

const std::string* entry(const std::vector<std::string>& table, int n) {
  return n > 0 && static_cast<std::size_t>(n) < table.size() ? &table[static_cast<std::size_t>(n)] : nullptr;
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
      absoluteLengths_(static_cast<std::size_t>(maxScreenRows * screenColumns), 0) {}

std::string CursorMoves::absolute(int row, int column) const {
  if (row == 1 && column == 1 && !home_.empty()) {
    std::string cup = expandTerminfo(cup_, {0, 0});
    return home_.size() < cup.size() || cup_.empty() ? home_ : cup;
  }
  return expandTerminfo(cup_, {row - 1, column - 1});
}

std::size_t CursorMoves::absoluteLength(int row, int column) const {
  if (row < 1 || row > maxScreenRows || column < 1 || column > screenColumns) return absolute(row, column).size();
  std::uint8_t& length = absoluteLengths_[static_cast<std::size_t>((row - 1) * screenColumns + (column - 1))];
  if (length == 0) length = static_cast<std::uint8_t>(std::min<std::size_t>(absolute(row, column).size(), 255));
  return length;
}

std::optional<std::string> CursorMoves::steps(const std::string& one, const std::vector<std::string>& many,
                                              int count) const {
  const std::string* counted = entry(many, count);
  if (!one.empty() && (!counted || one.size() * static_cast<std::size_t>(count) < counted->size())) {
    std::string repeated;
    repeated.reserve(one.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) repeated += one;
    return repeated;
  }
  if (counted) return *counted;
  return std::nullopt;
}

std::optional<std::string> CursorMoves::vertical(int fromRow, int toRow) const {
  if (fromRow == toRow) return std::string();
  std::optional<std::string> best;
  if (const std::string* vpa = entry(vpa_, toRow)) best = *vpa;
  keepShorter(best, toRow > fromRow ? steps(cud1_, cud_, toRow - fromRow) : steps(cuu1_, cuu_, fromRow - toRow));
  return best;
}

std::optional<std::string> CursorMoves::horizontal(int row, int fromColumn, int toColumn, const Resend& resend,
                                                   std::size_t limit) const {
  if (fromColumn == toColumn) return std::string();
  std::optional<std::string> best;
  if (const std::string* hpa = entry(hpa_, toColumn)) best = *hpa;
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
  // The absolute move is only built when nothing beats it.
  const std::size_t absoluteBytes = cup_.empty() ? std::size_t(-1) : absoluteLength(row, column);
  std::optional<std::string> best;
  const auto bestLength = [&] { return best ? best->size() : absoluteBytes; };
  // What the cells sent again may cost to beat the best move so far after `used` bytes.
  const auto budget = [&](std::size_t used) -> std::size_t {
    const std::size_t length = bestLength();
    if (length == std::size_t(-1)) return length;
    return length > used + 1 ? length - used - 1 : 0;
  };
  const auto consider = [&](std::string candidate) {
    if (candidate.size() < bestLength()) best = std::move(candidate);
  };
  if (from.kind == CursorPlace::Kind::at) {
    if (const std::optional<std::string> down = vertical(from.row, row)) {
      if (std::optional<std::string> across = horizontal(row, from.column, column, resend, budget(down->size()))) {
        consider(*down + *across);
      }
    }
  }
  // A carriage return is sure to work after the last column too.
  if (from.kind != CursorPlace::Kind::unknown && !cr_.empty()) {
    if (const std::optional<std::string> down = vertical(from.row, row)) {
      const std::size_t used = cr_.size() + down->size();
      if (std::optional<std::string> across = horizontal(row, 1, column, resend, budget(used))) {
        consider(cr_ + *down + *across);
      }
    }
  }
  if (best) return *best;
  return cup_.empty() ? std::string() : absolute(row, column);
}

}  // namespace orario
