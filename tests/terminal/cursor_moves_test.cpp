// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include <functional>

#include "terminfo_tables.h"

namespace orario {
namespace {

using Kind = CursorPlace::Kind;

// Checks the exact bytes CursorMoves::cheapest chooses to bring the cursor from a known or unknown
// place to a row and column. A Move holds one such trip with its expected bytes, and expectMoves
// runs a list of them against one terminal's table. Besides cursor sequences, the search may print
// again the cells it passes over; the Cells object answers for these from the Move's own text. The
// xterm list runs on the plain table and again with cup written in other ways, where the choices
// must stay the same.
struct Move {
  CursorPlace from;
  int row, column;
  const char* bytes;
  // The bytes that send the cells between again, from the cursor's column
  // (column 1 after the last column); nothing: they cannot be.
  std::optional<std::string> cellsBetween = std::nullopt;
};

// The cells between, as a test gives them.
class Cells final : public CellResend {
 public:
  using Bytes = std::function<std::optional<std::string>(int row, int from, int to, std::size_t limit)>;
  explicit Cells(Bytes bytes) : bytes_(std::move(bytes)) {}
  // Measures the very string that append would send, so the two cannot disagree on a size. The
  // limit goes to the callback, which may refuse a longer text.
  std::optional<std::size_t> length(int row, int from, int to, std::size_t limit) const override {
    const std::optional<std::string> cells = bytes_(row, from, to, limit);
    return cells ? std::optional<std::size_t>(cells->size()) : std::nullopt;
  }
  void append(std::string& out, int row, int from, int to) const override {
    // The largest limit keeps the callback from refusing by length. If the cells cannot be sent at
    // all, the "?" lands in the output and fails the comparison.
    out += bytes_(row, from, to, std::size_t(-1)).value_or("?");
  }

 private:
  Bytes bytes_;
};

void expectMoves(const testing::TerminfoTable& terminal, const std::vector<Move>& moves) {
  const CursorMoves cursor(testing::capabilitiesOf(terminal));
  for (const Move& m : moves) {
    const Cells resend([&](int row, int from, int to, std::size_t limit) -> std::optional<std::string> {
      EXPECT_EQ(row, m.row);
      EXPECT_EQ(to, m.column);
      EXPECT_TRUE(from == 1 || from == m.from.column);
      // After the last column the cells can be sent only from column 1, once a carriage return has
      // been made: from the end of row 5 to 6,3 the text "ab" fills columns 1 and 2. The end
      // column is exclusive.
      const int start = m.from.kind == Kind::pastEnd ? 1 : m.from.column;
      if (!m.cellsBetween || from != start || m.cellsBetween->size() > limit) return std::nullopt;
      return m.cellsBetween;
    });
    EXPECT_EQ(cursor.cheapest(m.from, m.row, m.column, &resend), m.bytes)
        << terminal.name << ": from " << int(m.from.kind) << " " << m.from.row << "," << m.from.column << " to "
        << m.row << "," << m.column;
  }
}

constexpr CursorPlace at(int row, int column) { return {Kind::at, row, column}; }
// Column 80 fixes the width these tests assume. The cursor has written the last cell and not yet
// wrapped, unlike at(row, 80).
constexpr CursorPlace pastEnd(int row) { return {Kind::pastEnd, row, 80}; }
constexpr CursorPlace unknown{};

// Ties are settled here too: from 5,10 to 9,10 four newlines and \033[9d both take four bytes, and
// the latter is expected; "abcd" loses to \033[4C in the same way. From the end of row 5 to 5,79,
// a bare \033[79G would be shortest, but the carriage return must come first.
const std::vector<Move> xtermMoves = {
    {unknown, 5, 10, "\033[5;10H"},
    {unknown, 1, 1, "\033[H"},
    {at(5, 10), 5, 10, ""},
    {at(5, 10), 5, 11, "\033[C"},
    {at(5, 10), 5, 13, "\033[3C"},
    {at(5, 10), 5, 9, "\b"},
    {at(5, 10), 5, 7, "\b\b\b"},
    {at(5, 10), 5, 2, "\033[2G"},
    {at(5, 10), 5, 1, "\r"},
    {at(5, 10), 6, 10, "\n"},
    {at(5, 10), 6, 1, "\r\n"},
    {at(5, 10), 8, 10, "\n\n\n"},
    {at(5, 10), 9, 10, "\033[9d"},
    {at(5, 10), 4, 10, "\033[A"},
    {at(5, 10), 6, 12, "\n\033[2C"},
    {at(5, 10), 6, 7, "\n\b\b\b"},
    {at(5, 10), 20, 40, "\033[20;40H"},
    {at(1, 1), 3, 31, "\033[3;31H"},
    // after the last column only a carriage return or an absolute move
    {pastEnd(5), 6, 1, "\r\n"},
    {pastEnd(5), 5, 79, "\r\033[79G"},
    {pastEnd(5), 6, 3, "\033[6;3H"},
    {pastEnd(5), 6, 2, "\r\n\033[C"},
    {pastEnd(5), 20, 10, "\033[20;10H"},
    // the cells in between sent again where that is shorter
    {at(5, 10), 5, 13, "abc", "abc"},
    {at(5, 10), 5, 12, "\033[2C", "\xE2\x94\x82\xE2\x94\x82"},
    {at(5, 10), 5, 11, "\033[C", "\xE2\x94\x82"},
    {at(5, 10), 6, 12, "\nab", "ab"},
    {pastEnd(5), 6, 3, "\r\nab", "ab"},
    {at(5, 10), 5, 14, "\033[4C", "abcd"},
};

TEST(CursorMoves, XtermTakesTheCheapestMove) { expectMoves(testing::xterm256Colour(), xtermMoves); }

// An absolute move written otherwise chooses alike: one that adds 0, and one
// whose size is not a part for the row and one for the column added (it
// sends a Z where the row is the column), each cell's then expanded whole.
TEST(CursorMoves, AnAbsoluteMoveWrittenOtherwiseChoosesAlike) {
  // The diagonal rows are where the second cup sends its Z. To 30,30 it takes nine bytes, still
  // one fewer than \033[30d\033[30G. No cup expected in xtermMoves has an equal row and column, so
  // that list holds for both strings.
  const struct {
    const char* cup;
    std::vector<Move> diagonal;
  } cases[] = {
      {"\033[%i%p1%{0}%+%d;%p2%dH", {{unknown, 7, 7, "\033[7;7H"}}},
      {"\033[%i%p1%d;%p2%d%?%p1%p2%=%tZ%;H", {{unknown, 7, 7, "\033[7;7ZH"}, {at(5, 10), 30, 30, "\033[30;30ZH"}}},
  };
  for (const auto& c : cases) {
    // A copy, so that replacing cup does not alter the table other tests share.
    testing::TerminfoTable terminal = testing::xterm256Colour();
    terminal.strings["cup"] = c.cup;
    expectMoves(terminal, xtermMoves);
    expectMoves(terminal, c.diagonal);
  }
}

// Without hpa and vpa the relative moves take over: eight columns left is \033[8D, four bytes
// against eight backspaces. From the end of row 5 to column 79, the carriage return leads to
// column 1 and \033[78C covers the rest, a byte less than cup.
TEST(CursorMoves, Vt220HasNoColumnOrRowMove) {
  expectMoves(testing::vt220(), {
                                    {at(5, 10), 5, 40, "\033[30C"},
                                    {at(5, 10), 20, 10, "\033[15B"},
                                    {at(5, 10), 5, 2, "\033[8D"},
                                    {at(5, 10), 2, 10, "\033[3A"},
                                    {pastEnd(5), 5, 79, "\r\033[78C"},
                                    {pastEnd(5), 25, 1, "\r\033[20B"},
                                    {unknown, 1, 1, "\033[H"},
                                });
}

TEST(CursorMoves, LinuxAndScreen) {
  // A newline is taken to keep the column, so from 24,80 it leads to 25,80.
  expectMoves(testing::linuxConsole(), {
                                           {at(25, 16), 25, 1, "\r"},
                                           {at(24, 80), 25, 80, "\n"},
                                           {at(3, 34), 4, 31, "\n\b\b\b"},
                                       });
  expectMoves(testing::screen256Colour(), {
                                              {at(5, 10), 4, 10, "\033M"},
                                              {at(5, 10), 4, 11, "\033M\033[C"},
                                          });
}

TEST(CursorMoves, ATerminalWithoutCursorAddressingCannotMove) {
  OutputCapabilities caps;
  // A carriage return alone does not make canMove true; vt220, which has cup but neither hpa nor
  // vpa, does.
  caps.cr = "\r";
  const CursorMoves moves(caps);
  EXPECT_FALSE(moves.canMove());
  EXPECT_TRUE(CursorMoves(testing::capabilitiesOf(testing::vt220())).canMove());
}

}  // namespace
}  // namespace orario
