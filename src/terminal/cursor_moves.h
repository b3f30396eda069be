// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen_buffer.h"
#include "terminal/output_capabilities.h"
#include "terminal/parametrised_string.h"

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
  // The strings a move is made of: each moves by n, or to row or column n.
  enum class Table : std::uint8_t { none, forward, back, down, up, toColumn, toRow };
  // A part of a move: the cheaper of a table's two ways for n (its string
  // repeated n times, or the one with a count), and its size; nothing when
  // the table is none.
  struct Step {
    Table table = Table::none;
    std::uint8_t n = 0;
    std::uint16_t size = 0;
  };
  // A move worked out but not yet written: the winner of the ways compared
  // by their lengths alone.
  struct Plan {
    bool absolute = false;        // an absolute move to (row, column)
    bool carriageReturn = false;  // first a carriage return
    bool resent = false;          // across: the cells from `resendFrom` sent again
    Step down, across;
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
    std::size_t size() const { return resent ? resentSize : step.size; }
  };
  // A table's way for one n: its size (0: none), and whether the string
  // repeated is the cheaper; worked out at the start.
  struct Way {
    std::uint16_t size = 0;
    bool repeated = false;
  };
  // A string with a count, expanded (by its template, else by the terminfo
  // library) for each count when first wanted, and kept: each as its size
  // and its bytes, one after another in `kept`.
  struct Counted {
    Counted(std::string capability, int offset) : string(std::move(capability)), offset(offset) {}
    ParametrisedString string;
    int offset;  // 1 where the terminal counts rows and columns from 0
    mutable std::string kept;
    mutable std::array<std::uint16_t, screenColumns + 1> at{};  // each count's place in `kept`; 0: not yet there
    mutable std::string unkept;                                 // the last one too long to keep, until the next
    // Valid until the next count first wanted.
    std::string_view operator[](int n) const {
      const std::uint16_t i = at[static_cast<std::size_t>(n)];
      return i != 0 ? std::string_view(kept.data() + i, static_cast<unsigned char>(kept[i - 1u])) : first(n);
    }
    std::string_view first(int n) const;
  };
  // What a table's ways are made of: the string repeated (none for the
  // moves to a row or column), the one with a count, and the way for each n.
  struct Parts {
    const std::string* one = nullptr;
    const Counted* many = nullptr;
    const Way* ways = nullptr;
  };
  Parts parts(Table table) const;
  // The way kept, at hand where the table is known where it is called.
  const Way* waysOf(Table table) const {
    switch (table) {
      case Table::forward: return forward_.data();
      case Table::back: return back_.data();
      case Table::down: return down_.data();
      case Table::up: return up_.data();
      case Table::toColumn: return toColumn_.data();
      case Table::toRow: return toRow_.data();
      case Table::none: break;
    }
    return nullptr;
  }
  Way way(Table table, int n) const {
    const Way* ways = waysOf(table);
    if (!ways || n <= 0) return {};  // no move is no way
    return ways[n];
  }
  // Worked out at the start, for every n.
  Way workedOutWay(Table table, int n) const;
  Step step(Table table, int n) const { return Step{table, static_cast<std::uint8_t>(n), way(table, n).size}; }
  void appendStep(std::string& out, const Step& step) const;
  // False when the terminal has no way.
  bool vertical(int fromRow, int toRow, Step& way) const;
  bool horizontal(int row, int fromColumn, int toColumn, const CellResend* resend, std::size_t limit,
                  Across& way) const;
  // The fewest bytes that can take the cursor from the first column to `column`:
  // a way from there that cannot beat the best so far is not worked out.
  std::size_t acrossFromStart(int column) const {
    return column > 1 ? acrossFromStart_[static_cast<std::size_t>(std::min(column, screenColumns))] : 0;
  }
  std::array<std::uint8_t, screenColumns + 1> acrossFromStart_{};
  // The size of the absolute move.
  std::size_t absoluteSize(int row, int column) const {
    // Row 1, column 1 may be home instead.
    if (absoluteBySum_ && row > 1 && row <= maxScreenRows && column >= 1 && column <= screenColumns) {
      return std::size_t{absoluteRowSizes_[static_cast<std::size_t>(row)]} +
             absoluteColumnSizes_[static_cast<std::size_t>(column)];
    }
    return absoluteSizeElsewhere(row, column);
  }
  std::size_t absoluteSizeElsewhere(int row, int column) const;
  // The absolute move to a cell of the grid, expanded when first wanted and
  // kept (valid until the next call, for one that could not be kept), where
  // no template fills it in.
  std::string_view keptAbsolute(int row, int column) const;
  void appendAbsolute(std::string& out, int row, int column) const;
  // Whether `home` is sent for the absolute move instead of one of `cupSize` bytes.
  bool homeInstead(int row, int column, std::size_t cupSize) const;

  ParametrisedString cup_;
  std::string home_, cuf1_, cub1_, cud1_, cuu1_, cr_;
  Counted hpa_, vpa_, cuf_, cub_, cud_, cuu_;
  std::array<Way, screenColumns + 1> forward_{}, back_{}, toColumn_{};
  std::array<Way, maxScreenRows + 1> down_{}, up_{}, toRow_{};
  // An absolute move that prints its row and its column each on its own
  // (as good as every terminal's) is sized from a part for the row and one
  // for the column, added: worked out once, not expanded for every cell.
  bool absoluteBySum_ = false;
  std::array<std::uint8_t, maxScreenRows + 1> absoluteRowSizes_{};
  std::array<std::uint8_t, screenColumns + 1> absoluteColumnSizes_{};
  // Where no template fills it in, the absolute moves sent so far, one after
  // another in `absoluteBytes_`;
  // each cell's place in it, 0 while not yet expanded (two bytes a cell: the
  // moves to every cell take fewer than 65,536 bytes on any terminal that
  // keeps them, see keptAbsolute).
  mutable std::string absoluteBytes_;
  mutable std::vector<std::uint16_t> absoluteAt_;
  mutable std::string unkeptAbsolute_;  // the last move that did not fit, until the next
};

}  // namespace orario
