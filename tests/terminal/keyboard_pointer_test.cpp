// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/keyboard_pointer.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

// Checks how keys move a pointer over the screen's cells, first through the free functions and
// then through KeyboardPointer, which also keeps whether the pointer shows and which keys it may
// take. take answers with moved, pressed or none, and none leaves the key to others. The answer
// depends on state set beforehand: whether there is a mouse, whether a line is being typed and
// whether a box has claimed the turn keys. The number of rows is passed with each key, since the
// screen may change its height.
Key named(KeyName name) { return Key::named(name); }

TEST(KeyboardPointer, KeysMoveItWithinTheScreen) {
  struct Move {
    const char* name;
    int fromColumn, fromRow;
    Key key;
    int rows;
    int column, row;
  };
  // Columns run from 1 to 80 and rows from 1 to the height given, and a move past an edge stays at
  // the edge. Home and End change only the column, Page Up and Page Down only the row, going to
  // the first or last one.
  const Move moves[] = {
      {"up", 10, 10, named(KeyName::up), 25, 10, 9},
      {"down", 10, 10, named(KeyName::down), 25, 10, 11},
      {"left", 10, 10, named(KeyName::left), 25, 9, 10},
      {"right", 10, 10, named(KeyName::right), 25, 11, 10},
      {"up at the top", 10, 1, named(KeyName::up), 25, 10, 1},
      {"down at the bottom", 10, 25, named(KeyName::down), 25, 10, 25},
      {"left at column 1", 1, 5, named(KeyName::left), 25, 1, 5},
      {"right at column 80", 80, 5, named(KeyName::right), 25, 80, 5},
      {"Home", 33, 7, named(KeyName::home), 25, 1, 7},
      {"End", 33, 7, named(KeyName::end), 25, 80, 7},
      {"Page Up", 33, 7, named(KeyName::pageUp), 50, 33, 1},
      {"Page Down on 50 rows", 33, 7, named(KeyName::pageDown), 50, 33, 50},
      {"down below a screen that shrank", 10, 49, named(KeyName::down), 25, 10, 25},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    // The row comes first in a CellPosition, while the table gives the column first.
    CellPosition p{int16(m.fromRow), int16(m.fromColumn)};
    // The pointer may start below the screen: from row 49, down with 25 rows brings it up to row
    // 25.
    movePointer(p, m.key, m.rows);
    EXPECT_EQ(p.column, m.column);
    EXPECT_EQ(p.row, m.row);
  }
}

TEST(KeyboardPointer, WhichKeysMoveAndWhichPress) {
  EXPECT_TRUE(movesPointer(named(KeyName::up)));
  EXPECT_TRUE(movesPointer(named(KeyName::pageDown)));
  EXPECT_FALSE(movesPointer(Key::named(KeyName::up, KeyModifier::control))) << "Ctrl+up is another key";
  EXPECT_FALSE(movesPointer(Key::function(1)));
  EXPECT_FALSE(movesPointer(Key::named(KeyName::left, KeyModifier::alt))) << "so is Alt+left";
  EXPECT_TRUE(pressesAtPointer(Key::named(KeyName::enter)));
  EXPECT_TRUE(pressesAtPointer(Key::typed(U' ')));
  EXPECT_FALSE(pressesAtPointer(Key::typed(U'x')));
  EXPECT_FALSE(pressesAtPointer(Key::control(U'j'))) << "a line feed is no Enter here";
  EXPECT_FALSE(pressesAtPointer(named(KeyName::up)));
}

// The state the console keeps: where the pointer is, whether it shows, and
// which keys it takes.
TEST(KeyboardPointer, WithoutAMouseItShowsAtOnceAndEnterOrSpacePressThere) {
  using Use = KeyboardPointer::KeyUse;
  // The first argument says whether there is a mouse, the second how many rows there are. The
  // pointer starts in the middle, 25 / 2 + 1 = 13 and 80 / 2 + 1 = 41.
  KeyboardPointer pointer(false, 25);
  EXPECT_EQ(pointer.drawnCell(25, true), (CellPosition{13, 41})) << "the middle of the screen";
  EXPECT_EQ(pointer.take(named(KeyName::up), 25), Use::moved);
  EXPECT_EQ(pointer.take(named(KeyName::enter), 25), Use::pressed);
  EXPECT_EQ(pointer.take(Key::typed(U' '), 25), Use::pressed);
  EXPECT_EQ(pointer.take(Key::typed(U'x'), 25), Use::none);
  EXPECT_EQ(pointer.cell(), (CellPosition{12, 41}));
  EXPECT_EQ(pointer.drawnCell(25, false), std::nullopt) << "the mouse's pointer is hidden";
  // A press elsewhere takes the pointer along, so the next key starts from the cell pressed.
  pointer.pressedAt(CellPosition{3, 5});
  EXPECT_EQ(pointer.drawnCell(25, true), (CellPosition{3, 5})) << "no mouse shows its own: it stays";
}

TEST(KeyboardPointer, WithAMouseItShowsOnceAKeyMovesItAndGoesAtAPress) {
  using Use = KeyboardPointer::KeyUse;
  KeyboardPointer pointer(true, 50);
  EXPECT_EQ(pointer.drawnCell(50, true), std::nullopt);
  EXPECT_EQ(pointer.take(named(KeyName::enter), 50), Use::none) << "no press at a pointer nobody can see";
  // This key both shows the pointer and moves it, from column 41 to 42, so the same Enter that was
  // refused above is a press below.
  EXPECT_EQ(pointer.take(named(KeyName::right), 50), Use::moved);
  EXPECT_EQ(pointer.drawnCell(50, true), (CellPosition{26, 42}));
  // Row 26 is brought down to 25 for a lower screen, so the pointer is not drawn outside it.
  EXPECT_EQ(pointer.drawnCell(25, true), (CellPosition{25, 42})) << "within a screen that shrank";
  EXPECT_EQ(pointer.take(named(KeyName::enter), 50), Use::pressed);
  pointer.pressedAt(CellPosition{2, 20});
  EXPECT_EQ(pointer.drawnCell(50, true), std::nullopt) << "the terminal shows its own pointer";
  EXPECT_EQ(pointer.cell(), (CellPosition{2, 20}));
  // Puts the pointer back in the middle for the new height, whatever cell was pressed last.
  pointer.reset(25);
  EXPECT_EQ(pointer.cell(), (CellPosition{13, 41}));
}

TEST(KeyboardPointer, WhileALineIsTypedEveryKeyIsTheLinesAndWhatIsLeftMovesItAfter) {
  using Use = KeyboardPointer::KeyUse;
  KeyboardPointer pointer(false, 25);
  pointer.typingALine(true);
  EXPECT_EQ(pointer.take(named(KeyName::left), 25), Use::none);
  EXPECT_EQ(pointer.take(named(KeyName::enter), 25), Use::none);
  EXPECT_EQ(pointer.cell(), (CellPosition{13, 41}));
  pointer.typingALine(false);
  // Takes a key the line did not use, and only to move: left goes from column 41 to 40, while
  // Enter is refused and cannot turn into a press after the line is done.
  EXPECT_TRUE(pointer.takeLeftOver(named(KeyName::left), 25));
  EXPECT_FALSE(pointer.takeLeftOver(named(KeyName::enter), 25)) << "only the keys that move it";
  EXPECT_EQ(pointer.cell(), (CellPosition{13, 40}));
}

// While a box turns its pages with them, Page Up, Page Down and the left
// and right arrows are plain keys; the other pointer keys still move it,
// and once the box goes all of them do again.
TEST(KeyboardPointer, LeavesTheTurnKeysToABoxWhileItStands) {
  KeyboardPointer pointer(true, 25);
  pointer.leaveTurnKeys(true);
  const CellPosition start = pointer.cell();
  for (const KeyName name : {KeyName::pageUp, KeyName::pageDown, KeyName::left, KeyName::right}) {
    EXPECT_EQ(pointer.take(named(name), 25), KeyboardPointer::KeyUse::none);
    // Both ways in must refuse these keys, or a left-over page key would move the pointer behind
    // the box.
    EXPECT_FALSE(pointer.takeLeftOver(named(name), 25));
  }
  EXPECT_EQ(pointer.cell(), start);
  EXPECT_EQ(pointer.take(named(KeyName::up), 25), KeyboardPointer::KeyUse::moved);
  EXPECT_EQ(pointer.take(named(KeyName::home), 25), KeyboardPointer::KeyUse::moved);
  // Up takes row 13 to 12 and Home sets column 1, so the claim covers the turn keys alone.
  EXPECT_EQ(pointer.cell(), (CellPosition{int16(start.row - 1), 1}));
  pointer.leaveTurnKeys(false);
  EXPECT_EQ(pointer.take(named(KeyName::right), 25), KeyboardPointer::KeyUse::moved);
  EXPECT_EQ(pointer.take(named(KeyName::pageUp), 25), KeyboardPointer::KeyUse::moved);
  // From row 12, column 1, right leads to column 2 and Page Up to row 1: both keys work again.
  EXPECT_EQ(pointer.cell(), (CellPosition{1, 2}));
}

// Without mouse reports the pointer is the only way to a cell of the box:
// it keeps the arrows and leaves the box Page Up and Page Down alone.
TEST(KeyboardPointer, WithoutAMouseKeepsTheArrowsUnderABox) {
  KeyboardPointer pointer(false, 25);
  pointer.leaveTurnKeys(true);
  const CellPosition start = pointer.cell();
  EXPECT_EQ(pointer.take(named(KeyName::pageUp), 25), KeyboardPointer::KeyUse::none);
  EXPECT_EQ(pointer.take(named(KeyName::pageDown), 25), KeyboardPointer::KeyUse::none);
  EXPECT_EQ(pointer.take(named(KeyName::left), 25), KeyboardPointer::KeyUse::moved);
  EXPECT_EQ(pointer.take(named(KeyName::left), 25), KeyboardPointer::KeyUse::moved);
  EXPECT_EQ(pointer.take(named(KeyName::right), 25), KeyboardPointer::KeyUse::moved);
  // Two steps left and one right leave it one column left of the start; the refused page keys have
  // not changed the row.
  EXPECT_EQ(pointer.cell(), (CellPosition{start.row, int16(start.column - 1)}));
}

}  // namespace
}  // namespace orario
