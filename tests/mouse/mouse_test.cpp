// SPDX-License-Identifier: GPL-3.0-or-later
#include "mouse/mouse.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

// Flattens a Press for the checks, column first, whereas CellPosition is written row first.
struct Query {
  std::int16_t count = -1, column = -1, row = -1;
};

// A console's mouse as the consoles keep it, pressed by hand.
struct CountedMouse final : MouseDevice {
  // Counting and pointer state live in PressCounter, and the overrides only forward to it. A test
  // therefore drives the real counting rules and supplies nothing but the presses.
  explicit CountedMouse(bool installed) : presses(installed) {}
  bool reset() override { return presses.reset(); }
  void showPointer() override { presses.show(); }
  void hidePointer() override { presses.hide(); }
  Press takePresses(MouseButton button) override { return presses.take(button); }
  void press(MouseButton button, int column, int row) { presses.record(MousePress(button, column, row)); }

  // Public so that tests can read pointerVisible(), which they do not reach through Mouse.
  PressCounter presses;
};

Query query(Mouse& mouse, const char* button = "Sinistro") {
  const Press p = mousePresses(mouse, button);
  return Query{p.count, p.cell.column, p.cell.row};
}

TEST(Mouse, ResetSaysWhetherTheConsoleHasAMouse) {
  CountedMouse none(false);
  Mouse noMouse{none};
  EXPECT_EQ(mouseReset(noMouse), 0);
  CountedMouse counted(true);
  Mouse mouse{counted};
  // Only a value other than 0 is required; which one is left open.
  EXPECT_NE(mouseReset(mouse), 0);
}

TEST(Mouse, CountsLeftPressesSinceThePreviousQueryAtTheLastCell) {
  CountedMouse counted(true);
  Mouse mouse{counted};
  mouseReset(mouse);
  const Query none = query(mouse);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.column, 1) << "before any press: the top left cell";
  EXPECT_EQ(none.row, 1);

  // Three different cells, so that 80 and 25 can come only from the last press.
  counted.press(MouseButton::left, 1, 1);
  counted.press(MouseButton::left, 20, 7);
  counted.press(MouseButton::left, 80, 25);
  const Query first = query(mouse);
  EXPECT_EQ(first.count, 3);
  EXPECT_EQ(first.column, 80);
  EXPECT_EQ(first.row, 25);

  const Query second = query(mouse);
  EXPECT_EQ(second.count, 0) << "the count starts again after each query";
  EXPECT_EQ(second.column, 80) << "the cell still written";
  EXPECT_EQ(second.row, 25);

  mouseReset(mouse);
  const Query reset = query(mouse);
  EXPECT_EQ(reset.count, 0);
  EXPECT_EQ(reset.column, 1) << "a reset forgets the last cell";
}

// Asking for the left button first gives 0 and must not use up the waiting right press or the two
// middle ones. The left press made afterwards is what the unknown name finds.
TEST(Mouse, EachButtonIsCountedApartAndAnUnknownNameIsTheLeftOne) {
  CountedMouse counted(true);
  Mouse mouse{counted};
  mouseReset(mouse);
  counted.press(MouseButton::right, 5, 5);
  counted.press(MouseButton::middle, 6, 6);
  counted.press(MouseButton::middle, 7, 7);
  EXPECT_EQ(query(mouse).count, 0);
  EXPECT_EQ(query(mouse, "Destro").count, 1);
  EXPECT_EQ(query(mouse, "Centro").count, 2);
  counted.press(MouseButton::left, 8, 8);
  EXPECT_EQ(query(mouse, "nessuno").count, 1);
}

// Behaves like a number of hides still to be undone: 1 after the reset, 0 after a show, still 0
// after a second one, then 1 and 2 with the hides, and 1 and 0 with the last two shows. The
// pointer is visible only at 0.
TEST(Mouse, PointerShowsAndHidesInPairs) {
  CountedMouse counted(true);
  Mouse mouse{counted};
  mouseReset(mouse);
  EXPECT_FALSE(counted.presses.pointerVisible());
  mouseShow(mouse);
  EXPECT_TRUE(counted.presses.pointerVisible());
  mouseShow(mouse);
  mouseHide(mouse);
  EXPECT_FALSE(counted.presses.pointerVisible()) << "a second show does not outlast one hide";
  mouseHide(mouse);
  mouseShow(mouse);
  EXPECT_FALSE(counted.presses.pointerVisible()) << "two hides need two shows";
  mouseShow(mouse);
  EXPECT_TRUE(counted.presses.pointerVisible());
}

// The press at 3,3 is dropped altogether: neither the count nor the cell changes, so the column is
// still 1.
TEST(Mouse, WithoutAMouseNothingIsCounted) {
  CountedMouse none(false);
  Mouse mouse{none};
  none.press(MouseButton::left, 3, 3);
  const Query q = query(mouse);
  EXPECT_EQ(q.count, 0);
  EXPECT_EQ(q.column, 1);
}

// Values are clamped to 0..32767, not cut to their low 16 bits: a plain cut would turn column
// 100000 into -31072 and row 70000 into 4464. Column -5 becomes 0, not the first cell 1.
TEST(MousePress, ATerminalsNumbersAreKeptWithin16Bits) {
  struct Case {
    int column, row;
    CellPosition cell;
  };
  for (const Case& c : {Case{80, 25, {25, 80}}, Case{100000, 3, {3, 32767}}, Case{-5, 70000, {32767, 0}}}) {
    EXPECT_EQ(MousePress(MouseButton::left, c.column, c.row).cell, c.cell) << c.column << "," << c.row;
  }
}

}  // namespace
}  // namespace orario
