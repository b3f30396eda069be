// SPDX-License-Identifier: GPL-3.0-or-later
// The first screen a newcomer sees: the bundled demo school.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "terminal_run.h"

namespace orario::e2e {
namespace {

std::string demoBytes() {
  std::ifstream in(std::string(ORARIO_SOURCE_DIR) + "/examples/CORSI.INP", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The demo's courses as the list shows them, with the palette index a
// 16-colour terminal shows each colour in (the PC counts blue as 1 and red
// as 4, the terminal the other way round).
struct ListedCourse {
  const char* name;
  int pcColour;
  int terminalColour;
};
const ListedCourse demoCourses[] = {
    {"ITA", 14, 11}, {"MAT", 11, 14}, {"ING", 10, 10}, {"GEO", 6, 3}, {"MOT", 12, 9}, {"ITA", 15, 15}, {"MAT", 9, 12},
    {"FRA", 13, 13}, {"SCI", 2, 2},   {"MUS", 5, 5},   {"ITA", 7, 7}, {"STO", 3, 6}, {"TEC", 4, 1},   {"ART", 1, 4},
};

// The demo has three years of five lessons: the grids end on row 22.
constexpr int lastRow = 22;

TEST(Demo, FirstScreenShowsFramesCourseNamesInTheirColoursAndTheBanner) {
  TerminalRun run({.courseFile = demoBytes()});
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(lastRow, 80).text == "\u255B"; })) << run.output();
  run.readUntilQuiet();

  const std::pair<int, const char*> frame[] = {{30, "\u2552"}, {31, "\u2550"}, {34, "\u2564"},
                                               {54, "\u2555"}, {56, "\u2552"}, {80, "\u2555"}};
  for (const auto& [column, glyph] : frame) EXPECT_EQ(run.cell(2, column).text, glyph) << column;
  EXPECT_EQ(run.cell(3, 30).text, "\u2502");
  EXPECT_EQ(run.cell(lastRow, 30).text, "\u2558");
  EXPECT_EQ(run.cell(lastRow, 34).text, "\u2567");

  int row = 2;
  for (const ListedCourse& course : demoCourses) {
    SCOPED_TRACE(testing::Message() << course.name << " in colour " << course.pcColour);
    EXPECT_EQ(run.text(row, 20, 3), course.name);
    EXPECT_EQ(run.cell(row, 20).foreground, course.terminalColour);
    EXPECT_EQ(run.cell(row, 20).background, 0);
    ++row;
  }

  int halfBlocks = 0;
  for (int r = 1; r <= 6; ++r) {
    for (int column = 1; column <= 16; ++column) {
      const ScreenCell cell = run.cell(r, column);
      EXPECT_EQ(cell.background, 4) << "blue, at " << r << "," << column;
      for (const char* glyph : {"\u2584", "\u258C", "\u2590", "\u2580"}) halfBlocks += cell.text == glyph;
    }
  }
  EXPECT_GT(halfBlocks, 10) << "the title's large letters";
  EXPECT_NE(run.rowText(9).find("Leggi File"), std::string::npos);
}

}  // namespace
}  // namespace orario::e2e
