#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "terminal/output_capabilities.h"

namespace orario {

// Where the cursor is, as far as the program knows.
struct CursorPlace {
  enum class Kind {
    unknown,
    at,       // at row, column
    pastEnd,  // the last column of row was just written: a wrap is pending,
              // and only a carriage return or an absolute move is sure to work
  };
  Kind kind = Kind::unknown;
  int row = 1;     // 1-based
  int column = 1;  // 1-based
  bool operator==(const CursorPlace&) const = default;
};

// The bytes that would draw the cells of `row` from `fromColumn` up to
// `toColumn` - 1 again as they stand, in the colours the terminal has now;
// nothing when some of them cannot be (other colours, another charset) or
// the bytes would be more than `limit`.
using Resend = std::function<std::optional<std::string>(int row, int fromColumn, int toColumn, std::size_t limit)>;

// The cheapest way the terminal offers to take the cursor somewhere: an
// absolute move, column only, row only, forward or back, a carriage return
// and line feeds, or sending the cells in between again. A line feed is
// taken to move straight down: the console turns off the output
// processing that would add a carriage return.
class CursorMoves {
 public:
  explicit CursorMoves(const OutputCapabilities& capabilities);

  // False for a terminal that cannot place the cursor.
  bool canMove() const { return !cup_.empty(); }
  std::string absolute(int row, int column) const;
  std::string cheapest(const CursorPlace& from, int row, int column, const Resend& resend = {}) const;

 private:
  // A part of a move: a string sent `times` times, or none.
  struct Step {
    const std::string* text = nullptr;
    int times = 0;
    std::size_t size() const { return text ? text->size() * static_cast<std::size_t>(times) : 0; }
    void appendTo(std::string& out) const;
  };
  // Across a row: a step, or the cells on the way sent again.
  struct Across {
    Step step;
    std::optional<std::string> resent;
    std::size_t size() const { return resent ? resent->size() : step.size(); }
  };
  // A move by one string repeated or one with a count; nothing when the
  // terminal has neither.
  std::optional<Step> steps(const std::string& one, const std::vector<std::string>& many, int count) const;
  std::optional<Step> vertical(int fromRow, int toRow) const;
  std::optional<Across> horizontal(int row, int fromColumn, int toColumn, const Resend& resend,
                                   std::size_t limit) const;
  std::size_t absoluteLength(int row, int column) const;

  std::string cup_, home_, cuf1_, cub1_, cud1_, cuu1_, cr_;
  // The moves with one parameter, expanded once: [n] moves to or by n.
  std::vector<std::string> hpa_, vpa_, cuf_, cub_, cud_, cuu_;
  // The length of each absolute move, worked out when first needed (0: not yet).
  mutable std::vector<std::uint8_t> absoluteLengths_;
};

}  // namespace orario
