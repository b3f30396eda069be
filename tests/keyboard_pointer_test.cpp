#include "terminal/keyboard_pointer.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

Key scan(std::uint8_t code) { return Key{"", code, 0}; }

TEST(KeyboardPointer, KeysMoveItWithinTheScreen) {
  struct Move {
    const char* name;
    KeyboardPointer from;
    Key key;
    int rows;
    int column, row;
  };
  const Move moves[] = {
      {"up", {10, 10}, scan(0x48), 25, 10, 9},
      {"down", {10, 10}, scan(0x50), 25, 10, 11},
      {"left", {10, 10}, scan(0x4B), 25, 9, 10},
      {"right", {10, 10}, scan(0x4D), 25, 11, 10},
      {"up at the top", {10, 1}, scan(0x48), 25, 10, 1},
      {"down at the bottom", {10, 25}, scan(0x50), 25, 10, 25},
      {"left at column 1", {1, 5}, scan(0x4B), 25, 1, 5},
      {"right at column 80", {80, 5}, scan(0x4D), 25, 80, 5},
      {"Home", {33, 7}, scan(0x47), 25, 1, 7},
      {"End", {33, 7}, scan(0x4F), 25, 80, 7},
      {"Page Up", {33, 7}, scan(0x49), 50, 33, 1},
      {"Page Down on 50 rows", {33, 7}, scan(0x51), 50, 33, 50},
      {"down below a screen that shrank", {10, 49}, scan(0x50), 25, 10, 25},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    KeyboardPointer p = m.from;
    movePointer(p, m.key, m.rows);
    EXPECT_EQ(p.column, m.column);
    EXPECT_EQ(p.row, m.row);
  }
}

TEST(KeyboardPointer, WhichKeysMoveAndWhichPress) {
  EXPECT_TRUE(movesPointer(scan(0x48)));
  EXPECT_TRUE(movesPointer(scan(0x51)));
  EXPECT_FALSE(movesPointer(scan(0x8D))) << "Ctrl+up is another key";
  EXPECT_FALSE(movesPointer(scan(0x3B)));
  EXPECT_TRUE(pressesAtPointer(Key{"\r", 0, 0}));
  EXPECT_TRUE(pressesAtPointer(Key{" ", 0, ' '}));
  EXPECT_FALSE(pressesAtPointer(Key{"x", 0, 'x'}));
  EXPECT_FALSE(pressesAtPointer(scan(0x48)));
}

}  // namespace
}  // namespace orario
