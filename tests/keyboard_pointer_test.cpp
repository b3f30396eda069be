/*
 * Checks how keys move a pointer over the character cells of the screen, and which keys count as a
 * press where it stands. The movement test hands a position, a key and the number of rows to
 * movePointer, which changes the position in place. The other test asks the two predicates about
 * single keys and keeps no state between them.
 */
#include "terminal/keyboard_pointer.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

Key named(KeyName name) { return Key::named(name); }

TEST(KeyboardPointer, KeysMoveItWithinTheScreen) {
  struct Move {
    const char* name;
    int fromColumn, fromRow;
    Key key;
    // Height of the screen in this case: Page Down goes to row 50 of 50, while a pointer left at
    // row 49 comes back to row 25 of 25 on the down key.
    int rows;
    int column, row;
  };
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
    // The position takes the row first, while the table gives the column first.
    CellPosition p{int16(m.fromRow), int16(m.fromColumn)};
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

}  // namespace
}  // namespace orario
