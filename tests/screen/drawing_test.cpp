// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/drawing.h"

#include <gtest/gtest.h>

#include "editing/editor_drawing.h"
#include "screen/layout.h"
#include "screen/memory_console.h"
#include "test_support.h"

namespace orario {
namespace {

using testing::attributeAt;
using testing::makeModel;
using testing::textAt;

// A screen sized for its model, with nothing drawn yet.
struct ScreenOf {
  // The size is set in the body, when the members exist, and from the member model, because the
  // parameter has been moved from by then.
  explicit ScreenOf(TimetableModel m) : model(std::move(m)) { screen.setSize(80, consoleRowsFor(model)); }
  // Must stay above the screen: members are built in the order of declaration, and the screen is
  // built from this console.
  MemoryConsole console;
  TextScreen screen{console};
  TimetableModel model;
};

// The editor as it first shows a model: nothing chosen, no press yet.
void drawWhole(ScreenOf& f) { drawEditor(f.screen, f.model, EditState{}); }

class DrawingTest : public ::testing::Test {
 protected:
  // Three years of five hours. The courses, numbered from 1, cover a three-letter name with a twin
  // in another year, a name too long for its cell, one with no hours left, and a one-letter name
  // with its twin in the same year.
  ScreenOf f{makeModel(3, 5, {{"ITA", 1, 2, 7, 14}, {"MATE", 2, 0, 12, 11}, {"GE", 3, 0, 0, 10}, {"A", 2, 2, 3, 13}})};
  TextScreen& s = f.screen;
};

// Course n stands on row n + 1, with its name in columns 20 to 22 and its hours ending in column
// 26. A course without hours keeps its row, so "A", the fourth, is still on row 5.
TEST_F(DrawingTest, CourseListShowsNamesAndHoursLeft) {
  drawWhole(f);
  EXPECT_EQ(textAt(s, 1, 19, 9), "Corso Ore");
  EXPECT_EQ(textAt(s, 2, 19, 8), " ITA   7");
  EXPECT_EQ(attributeAt(s, 2, 20), 14);
  EXPECT_EQ(attributeAt(s, 2, 26), 15);
  EXPECT_EQ(textAt(s, 3, 19, 8), " MAT  12") << "a long name keeps three characters in the list";
  EXPECT_EQ(textAt(s, 4, 19, 8), "        ") << "no hours left: an empty row";
  EXPECT_EQ(textAt(s, 5, 19, 8), " A     3");
  EXPECT_EQ(attributeAt(s, 5, 21), 13) << "a short name is padded in its colour";
  EXPECT_EQ(s.foreground(), 15);
}

// The count normally fills columns 25 and 26. A third digit does not fit, so the percent sign
// takes column 25 and the number runs on to column 28.
TEST_F(DrawingTest, ACountOfAHundredIsWrittenWholeAfterAPercent) {
  f.model.courses[1].hoursLeft = 100;
  drawWhole(f);
  EXPECT_EQ(textAt(s, 2, 19, 10), " ITA  %100");
}

TEST_F(DrawingTest, GridsHaveTheirFramesDayLettersAndColours) {
  drawGrids(s, f.model);
  EXPECT_EQ(gridLastRow(f.model), 22);
  const std::string days = "LMMGVS";
  for (int d = 1; d <= 6; ++d) {
    // Each day takes 4 columns, and its letter stands over the middle of its cell: Monday at 28 +
    // 4 = 32, above the cell in columns 31 to 33. Section B lies 26 columns further right.
    EXPECT_EQ(textAt(s, 1, 28 + 4 * d, 1), days.substr(d - 1, 1));
    EXPECT_EQ(textAt(s, 1, 54 + 4 * d, 1), days.substr(d - 1, 1));
  }
  for (const int frame : {30, 56}) {
    const int colour = frame == 30 ? 11 : 3;
    // Each year takes 7 rows, a frame line above and below its five hours, so the tops are 2, 9
    // and 16 and each bottom is at top + 6.
    for (const int top : {2, 9, 16}) {
      EXPECT_EQ(textAt(s, top, frame, 5), "\xD5\xCD\xCD\xCD\xD1");
      EXPECT_EQ(textAt(s, top, frame + 20, 5), "\xD1\xCD\xCD\xCD\xB8");
      EXPECT_EQ(textAt(s, top + 1, frame, 5), "\xB3   \xB3");
      EXPECT_EQ(textAt(s, top + 6, frame, 5), "\xD4\xCD\xCD\xCD\xCF");
      EXPECT_EQ(textAt(s, top + 6, frame + 24, 1), "\xBE");
      EXPECT_EQ(attributeAt(s, top, frame), colour);
    }
  }
  EXPECT_EQ(textAt(s, 23, 30, 25), std::string(25, ' '));
  EXPECT_EQ(textAt(s, 5, 55, 1), " ") << "column 55 is never written";
  // Drawing the grids alone leaves the second grid's colour set; it is back to 15 after the whole
  // editor is drawn.
  EXPECT_EQ(s.foreground(), 3);
}

// A lesson is at row 2 + 7 * (year - 1) + hour and column 27 + 4 * day, plus 26 in section B. Year
// 2, Saturday, hour 3 gives row 12, columns 51 and 77.
TEST_F(DrawingTest, LessonsOfBothSectionsInTheirCells) {
  TimetableModel& m = f.model;
  placeLesson(m, 4, {2, 6, 3});  // "A": section A year 2 Saturday hour 3, twin in B year 2
  placeLesson(m, 1, {1, 1, 1});
  drawWhole(f);
  EXPECT_EQ(textAt(s, 12, 51, 3), "A  ");
  EXPECT_EQ(attributeAt(s, 12, 51), 13);
  EXPECT_EQ(textAt(s, 12, 77, 3), "A  ");
  EXPECT_EQ(textAt(s, 3, 31, 3), "ITA");
  EXPECT_EQ(textAt(s, 10, 57, 3), "ITA") << "the twin of year 1 in section-B year 2";
  EXPECT_EQ(s.foreground(), 15);
  EXPECT_EQ(s.background(), 0);
}

// Attributes hold the background in the high four bits and the foreground in the low four: 0x1E is
// 14 on 1, 0x3F is 15 on 3. Each button is three rows high around its label, with one black row
// before the next.
TEST_F(DrawingTest, MenuBannerAndButtons) {
  drawWhole(f);
  for (int row = 1; row <= 6; ++row) {
    for (int column = 1; column <= 16; ++column) EXPECT_EQ(attributeAt(s, row, column), 0x1E) << row << "," << column;
  }
  EXPECT_EQ(textAt(s, 7, 1, 16), std::string(16, ' '));
  EXPECT_EQ(Attribute::background(std::uint8_t(attributeAt(s, 7, 1))), 0) << "row 7 stays blank on black";
  const std::pair<int, const char*> labels[] = {
      {9, "   Leggi File   "}, {13, "   Salva File   "}, {17, "    Cancella    "}, {21, "    Rinuncia    "}};
  for (const auto& [row, label] : labels) {
    EXPECT_EQ(textAt(s, row, 1, 16), label);
    EXPECT_EQ(textAt(s, row - 1, 1, 16), std::string(16, ' '));
    for (const int r : {row - 1, row, row + 1}) EXPECT_EQ(attributeAt(s, r, 16), 0x3F);
  }
  for (const int row : {11, 15, 19, 23, 24}) {
    EXPECT_EQ(textAt(s, row, 1, 16), std::string(16, ' ')) << row;
    EXPECT_EQ(Attribute::background(std::uint8_t(attributeAt(s, row, 1))), 0) << row;
  }
  EXPECT_EQ(s.cursorRow(), 23);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.foreground(), 15);
  EXPECT_EQ(s.background(), 0);
}

TEST_F(DrawingTest, BannerUsesTheHalfBlocksForItsLargeLetters) {
  drawMenu(s);
  std::string banner;
  // The four rows are joined because a given half block need not occur on each of them.
  for (int row = 1; row <= 4; ++row) banner += textAt(s, row, 1, 16);
  for (const char block : {'\xDC', '\xDD', '\xDE', '\xDF'}) EXPECT_NE(banner.find(block), std::string::npos);
  EXPECT_NE(textAt(s, 5, 1, 16).find("rario"), std::string::npos);
  EXPECT_NE(textAt(s, 6, 1, 16).find("colastico"), std::string::npos);
}

// The grid needs 1 + 4 * (4 + 2) = 25 rows, so its last corner falls in the bottom right cell of
// the screen. If writing there scrolled, the day letters would leave row 1 and the other rows
// would move up.
TEST(Drawing, FourYearsOfFourHoursFillTwentyFiveRowsWithoutScrolling) {
  std::vector<Course> courses(24, Course{"X", 1, 0, 1, 7});
  ScreenOf f(makeModel(4, 4, courses));
  // Stops the test at once, since the positions below hold only for a screen of exactly 25 rows.
  ASSERT_EQ(f.screen.rows(), 25);
  drawWhole(f);
  const TextScreen& s = f.screen;
  EXPECT_EQ(textAt(s, 1, 30, 3), "  L");
  for (const int top : {2, 8, 14, 20}) EXPECT_EQ(textAt(s, top, 30, 1), "\xD5");
  EXPECT_EQ(textAt(s, 25, 56, 25), "\xD4\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xBE");
  EXPECT_EQ(textAt(s, 25, 19, 8), " X     1") << "course 24 beside the status line";
  EXPECT_EQ(textAt(s, 9, 1, 16), "   Leggi File   ");
}

// Five hours make the grid 1 + 4 * (5 + 2) = 29 rows, too many for 25; the screen then goes to 50
// rows, not to the 29 needed.
TEST(Drawing, FourYearsOfFiveHoursNeedFiftyRows) {
  ScreenOf f(makeModel(4, 5, {{"X", 1, 0, 1, 7}}));
  EXPECT_EQ(gridLastRow(f.model), 29);
  EXPECT_EQ(f.screen.rows(), 50);
  drawWhole(f);
  EXPECT_EQ(textAt(f.screen, 29, 80, 1), "\xBE");
}

}  // namespace
}  // namespace orario
