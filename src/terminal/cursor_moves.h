#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/output_capabilities.h"
#include "terminal/terminfo_parameters.h"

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

// The cells of a row from `fromColumn` up to `toColumn` - 1 drawn again as
// they stand, in the colours the terminal has now: a way across that row.
class CellResend {
 public:
  // Their bytes' count, when they can be drawn again (the same colours, the
  // same charset) in at most `limit` bytes.
  virtual std::optional<std::size_t> length(int row, int fromColumn, int toColumn, std::size_t limit) const = 0;
  virtual void append(std::string& out, int row, int fromColumn, int toColumn) const = 0;

 protected:
  ~CellResend() = default;
};

// The cheapest way the terminal offers to take the cursor somewhere: an
// absolute move, column only, row only, forward or back, a carriage return
// and line feeds, or sending the cells in between again. A line feed is
// taken to move straight down: the console turns off the output
// processing that would add a carriage return.
class CursorMoves {
 public:
  // A part of a move: a string sent `times` times, or nothing.
  struct Step {
    std::string_view text;
    int times = 0;
    std::size_t size() const { return text.size() * static_cast<std::size_t>(times); }
  };
  // A move worked out but not yet written: the winner of the ways compared
  // by their lengths alone.
  struct Plan {
    bool absolute = false;   // an absolute move to (row, column)
    Step first, down, across;
    bool resent = false;     // across: the cells from `resendFrom` sent again
    int row = 1, column = 1, resendFrom = 1;
    std::size_t size = 0;
  };

  explicit CursorMoves(const OutputCapabilities& capabilities);

  // False for a terminal that cannot place the cursor.
  bool canMove() const { return !cup_.empty(); }
  std::string absolute(int row, int column) const;
  Plan plan(const CursorPlace& from, int row, int column, const CellResend* resend = nullptr) const;
  void append(std::string& out, const Plan& plan, const CellResend* resend = nullptr) const;
  std::string cheapest(const CursorPlace& from, int row, int column, const CellResend* resend = nullptr) const {
    std::string out;
    append(out, plan(from, row, column, resend), resend);
    return out;
  }

 private:
  // A way across a row: a step, or the cells on the way sent again.
  struct Across {
    Step step;
    bool resent = false;
    std::size_t resentSize = 0;
    std::size_t size() const { return resent ? resentSize : step.size(); }
  };
  // A move by one string repeated or one with a count; times 0 when the
  // terminal has neither.
  static Step steps(const std::string& one, const std::vector<std::string>& many, int count);
  // False when the terminal has no way.
  bool vertical(int fromRow, int toRow, Step& way) const;
  bool horizontal(int row, int fromColumn, int toColumn, const CellResend* resend, std::size_t limit,
                  Across& way) const;
  // The size of the absolute move, kept for each cell once worked out.
  std::size_t absoluteSize(int row, int column) const;
  // Whether `home` is sent for the absolute move instead of one of `cupSize` bytes.
  bool homeInstead(int row, int column, std::size_t cupSize) const;

  PreparedTerminfo cup_;
  std::string home_, cuf1_, cub1_, cud1_, cuu1_, cr_;
  // The moves with one parameter, expanded once: [n] moves to or by n.
  std::vector<std::string> hpa_, vpa_, cuf_, cub_, cud_, cuu_;
  // The cheaper of the string repeated and the one with a count, for each
  // count: [n] moves by n (times 0: no way).
  std::vector<Step> forward_, back_, down_, up_;
  // Column only and row only: [n] moves to n (times 0: no way).
  std::vector<Step> toColumn_, toRow_;
  // The fewest bytes that can take the cursor from the first column to [n]:
  // a way from there that cannot beat the best so far is not worked out.
  std::vector<std::size_t> acrossFromStart_;
  // The size of each cell's absolute move, 0 while not yet known.
  mutable std::vector<std::uint8_t> absoluteSizes_;
};

}  // namespace orario
