/*
 * Exercises the mouse calls against an emulated driver whose presses are recorded by hand. Each
 * press goes in as a button number and a cell, and comes back through a query by button name that
 * writes count, column and row into the caller's variables. A query empties the count of its
 * button but keeps the last position. The tests that expect presses to count reset the mouse
 * first. Pixel conversion is checked on its own, without a driver.
 */
#include "mouse/mouse.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

// The fields start at -1, a value that no check expects, so one that mousePresses leaves unwritten
// makes a comparison fail.
struct Query {
  std::int16_t count = -1, column = -1, row = -1;
};

Query query(Mouse& mouse, const char* button = "Sinistro") {
  Query q;
  mousePresses(mouse, button, q.count, q.column, q.row);
  return q;
}

// A cell is 8 pixels wide and counting starts at 1: 632 / 8 + 1 = 80. Division truncates towards
// zero, so -7 gives cell 1 and -8 gives 0; rounding down would already put -7 in cell 0.
TEST(Mouse, PixelsBecomeOneBasedCells) {
  struct Case {
    std::int16_t pixel, cell;
  };
  for (const Case c : {Case{0, 1}, Case{7, 1}, Case{8, 2}, Case{15, 2}, Case{192, 25}, Case{632, 80}, Case{-7, 1},
                       Case{-8, 0}, Case{32767, 4096}}) {
    EXPECT_EQ(cellFromPixel(c.pixel), c.cell) << c.pixel;
  }
}

TEST(Mouse, ResetSaysWhetherADriverAnswers) {
  EmulatedMouseDriver none(false);
  Mouse noMouse{none};
  EXPECT_EQ(mouseReset(noMouse), 0);
  EmulatedMouseDriver driver(true);
  Mouse mouse{driver};
  EXPECT_NE(mouseReset(mouse), 0);
}

TEST(Mouse, CountsLeftPressesSinceThePreviousQueryAtTheLastPosition) {
  EmulatedMouseDriver driver(true);
  Mouse mouse{driver};
  mouseReset(mouse);
  driver.recordPress(0, 1, 1);
  driver.recordPress(0, 20, 7);
  driver.recordPress(0, 80, 25);
  const Query first = query(mouse);
  EXPECT_EQ(first.count, 3);
  EXPECT_EQ(first.column, 80);
  EXPECT_EQ(first.row, 25);

  const Query second = query(mouse);
  EXPECT_EQ(second.count, 0) << "the driver restarts its count after each query";
  EXPECT_EQ(second.column, 80) << "position still written";
  EXPECT_EQ(second.row, 25);
}

// The names select driver buttons 0 for "Sinistro", 1 for "Destro" and 2 for "Sinistro-Destro",
// which is a single button here and not the sum of two.
TEST(Mouse, OtherButtonsNeverCountForTheLeftButton) {
  EmulatedMouseDriver driver(true);
  Mouse mouse{driver};
  mouseReset(mouse);
  driver.recordPress(1, 5, 5);
  driver.recordPress(2, 6, 6);
  EXPECT_EQ(query(mouse).count, 0);
  EXPECT_EQ(query(mouse, "Destro").count, 1);
  EXPECT_EQ(query(mouse, "Sinistro-Destro").count, 1) << "driver button 2";
  EXPECT_EQ(query(mouse, "nessuno").count, 0) << "an unknown name is the left button";
}

TEST(Mouse, PointerShowsAndHidesInPairs) {
  EmulatedMouseDriver driver(true);
  Mouse mouse{driver};
  mouseReset(mouse);
  EXPECT_FALSE(driver.pointerVisible());
  mouseShow(mouse);
  EXPECT_TRUE(driver.pointerVisible());
  mouseHide(mouse);
  EXPECT_FALSE(driver.pointerVisible());
  mouseShow(mouse);
  EXPECT_TRUE(driver.pointerVisible());
}

TEST(Mouse, WithoutADriverNothingIsCounted) {
  EmulatedMouseDriver none(false);
  Mouse mouse{none};
  none.recordPress(0, 3, 3);
  const Query q = query(mouse);
  EXPECT_EQ(q.count, 0);
}

}  // namespace
}  // namespace orario
