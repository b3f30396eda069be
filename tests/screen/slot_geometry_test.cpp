// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/layout.h"

#include <gtest/gtest.h>

#include "screen/layout.h"
#include "test_support.h"

namespace orario {
namespace {

using testing::makeModel;

// Checks how a screen position turns into a year, day and hour of the timetable, and back. On the
// grid of three years of six hours, a year takes six press rows and two rows without lessons, so
// year 3 hour 6 is row 3 + 2 * 8 + 5 = 24. A day takes three columns and one of frame, so day 3
// starts at 31 + 2 * 4 = 39. The later tests sweep whole grids and hold the press lookup against
// the drawing positions, so a layout change must keep both in step.
TEST(SlotGeometry, PressesOnTheSixHourThreeYearGrid) {
  const TimetableModel m = makeModel(3, 6, {{"STO", 2, 1, 2, 7}});
  struct Case {
    int row, column;
    bool valid;
    Slot slot;
  };
  const Case cases[] = {
      {3, 31, true, {1, 1, 1}},  {8, 33, true, {1, 1, 6}},  {11, 35, true, {2, 2, 1}},
      {24, 53, true, {3, 6, 6}}, {12, 39, true, {2, 3, 2}}, {9, 31, false, {}},
      {10, 45, false, {}},       {3, 34, false, {}},        {20, 50, false, {}},
  };
  for (const Case& c : cases) {
    const SlotAtPress at = slotFromScreen(m, CellPosition{int16(c.row), int16(c.column)});
    EXPECT_EQ(at.valid, c.valid) << c.row << "," << c.column;
    if (c.valid) {
      EXPECT_EQ(at.slot, c.slot) << c.row << "," << c.column;
    }
  }
}

TEST(SlotGeometry, FrameColumnsAreInvalidOnEveryRow) {
  const TimetableModel m = makeModel(3, 6, {});
  for (int row = 3; row <= 24; ++row) {
    for (const int column : {34, 38, 42, 46, 50}) EXPECT_FALSE(slotFromScreen(m, CellPosition{int16(row), int16(column)}).valid);
  }
}

TEST(SlotGeometry, EveryValidPressIsTheInverseOfTheCellPosition) {
  for (const auto& [years, hours] : {std::pair{3, 6}, std::pair{4, 4}, std::pair{1, 1}, std::pair{6, 6}}) {
    const TimetableModel m = makeModel(years, hours, {});
    for (int row = 3; row <= gridLastRow(m) - 1; ++row) {
      for (int column = 31; column <= 53; ++column) {
        const SlotAtPress at = slotFromScreen(m, CellPosition{int16(row), int16(column)});
        if (!at.valid) continue;
        // Only the row is compared here, so section A and day 1 stand in for the pressed day; the
        // column check below covers the day.
        EXPECT_EQ(cellPosition(m, Section::A, Slot{int16(at.slot.year), 1, int16(at.slot.hour)}).row, row);
        const int first = cellColumn(Section::A, at.slot.day);
        EXPECT_TRUE(column >= first && column <= first + 2) << row << "," << column;
      }
    }
  }
}

TEST(SlotGeometry, SingleHourSingleYearHasOnePressRow) {
  const TimetableModel m = makeModel(1, 1, {});
  EXPECT_EQ(gridLastRow(m), 4);
  const SlotAtPress at = slotFromScreen(m, CellPosition{int16(3), int16(52)});
  EXPECT_TRUE(at.valid);
  EXPECT_EQ(at.slot, (Slot{1, 6, 1}));
}

}  // namespace
}  // namespace orario
