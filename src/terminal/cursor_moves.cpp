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

void CursorMoves::Step::appendTo(std::string& out) const {
  for (int i = 0; i < times; ++i) out += *text;
}

std::optional<CursorMoves::Step> CursorMoves::steps(const std::string& one, const std::vector<std::string>& many,
                                                    int count) const {
  const std::string* counted = entry(many, count);
  if (!one.empty() && (!counted || one.size() * static_cast<std::size_t>(count) < counted->size())) {
    return Step{&one, count};
  }
  if (counted) return Step{counted, 1};
  return std::nullopt;
}

std::optional<CursorMoves::Step> CursorMoves::vertical(int fromRow, int toRow) const {
  if (fromRow == toRow) return Step{};
  std::optional<Step> best;
  if (const std::string* vpa = entry(vpa_, toRow)) best = Step{vpa, 1};
  const std::optional<Step> relative =
      toRow > fromRow ? steps(cud1_, cud_, toRow - fromRow) : steps(cuu1_, cuu_, fromRow - toRow);
  if (relative && (!best || relative->size() < best->size())) best = relative;
  return best;
}

std::optional<CursorMoves::Across> CursorMoves::horizontal(int row, int fromColumn, int toColumn,
                                                           const Resend& resend, std::size_t limit) const {
  if (fromColumn == toColumn) return Across{};
  std::optional<Across> best;
  if (const std::string* hpa = entry(hpa_, toColumn)) best = Across{Step{hpa, 1}, std::nullopt};
  const auto keepShorter = [&best](std::optional<Step> step) {
    if (step && (!best || step->size() < best->size())) best = Across{*step, std::nullopt};
  };
  if (toColumn > fromColumn) {
    keepShorter(steps(cuf1_, cuf_, toColumn - fromColumn));
    const std::size_t allowed = best ? std::min(limit, best->size() - 1) : limit;
    if (resend && allowed > 0) {
      std::optional<std::string> resent = resend(row, fromColumn, toColumn, allowed);
      if (resent && (!best || resent->size() < best->size())) best = Across{Step{}, std::move(resent)};
    }
  } else {
    keepShorter(steps(cub1_, cub_, fromColumn - toColumn));
  }
  return best;
}

std::string CursorMoves::cheapest(const CursorPlace& from, int row, int column, const Resend& resend) const {
  if (from.kind == CursorPlace::Kind::at && from.row == row && from.column == column) return {};
  // Only the lengths of the ways are compared; the winner alone is built.
  const std::size_t absoluteBytes = cup_.empty() ? std::size_t(-1) : absoluteLength(row, column);
  struct Way {
    Step first, down;
    Across across;
    std::size_t size() const { return first.size() + down.size() + across.size(); }
  };
  std::optional<Way> best;
  const auto bestLength = [&] { return best ? best->size() : absoluteBytes; };
  // What the cells sent again may cost to beat the best move so far after `used` bytes.
  const auto budget = [&](std::size_t used) -> std::size_t {
    const std::size_t length = bestLength();
    if (length == std::size_t(-1)) return length;
    return length > used + 1 ? length - used - 1 : 0;
  };
  const auto consider = [&](Way way) {
    if (way.size() < bestLength()) best = std::move(way);
  };
  // The rows to go down or up are the same for both ways that start from the cursor.
  const std::optional<Step> down =
      from.kind != CursorPlace::Kind::unknown ? vertical(from.row, row) : std::optional<Step>();
  if (down && from.kind == CursorPlace::Kind::at) {
    if (std::optional<Across> across = horizontal(row, from.column, column, resend, budget(down->size()))) {
      consider(Way{Step{}, *down, std::move(*across)});
    }
  }
  // A carriage return is sure to work after the last column too.
  if (down && !cr_.empty()) {
    const std::size_t used = cr_.size() + down->size();
    if (std::optional<Across> across = horizontal(row, 1, column, resend, budget(used))) {
      consider(Way{Step{&cr_, 1}, *down, std::move(*across)});
    }
  }
  if (!best) return cup_.empty() ? std::string() : absolute(row, column);
  std::string out;
  out.reserve(best->size());
  best->first.appendTo(out);
  best->down.appendTo(out);
  if (best->across.resent) {
    out += *best->across.resent;
  } else {
    best->across.step.appendTo(out);
  }
  return out;
}

}  // namespace orario
