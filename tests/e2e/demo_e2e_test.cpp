// The first screen a newcomer sees: the bundled demo school.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/timetable_file.h"
#include "screen/cp437.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

std::string demoBytes() {
  std::ifstream in(std::string(ORARIO_SOURCE_DIR) + "/examples/CORSI.INP", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The terminal numbers red 1 and blue 4, the PC the other way round.
int terminalColour(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

std::string glyph(std::uint8_t code) {
  std::string text;
  appendUtf8(text, unicodeFromCp437(code));
  return text;
}

TEST(Demo, FirstScreenShowsFramesCourseNamesInTheirColoursAndTheBanner) {
  const std::string bytes = demoBytes();
  const TimetableModel demo = parseTimetable(bytes, "CORSI.INP");
  TerminalRun run({.courseFile = bytes});
  const int lastRow = gridLastRow(demo);
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(lastRow, 80).text == glyph(0xBE); })) << run.output();
  run.readUntilQuiet();

  const std::pair<int, std::uint8_t> frame[] = {{30, 0xD5}, {31, 0xCD}, {34, 0xD1}, {54, 0xB8}, {56, 0xD5}, {80, 0xB8}};
  for (const auto& [column, code] : frame) EXPECT_EQ(run.cell(2, column).text, glyph(code)) << column;
  EXPECT_EQ(run.cell(3, 30).text, glyph(0xB3));
  EXPECT_EQ(run.cell(lastRow, 30).text, glyph(0xD4));

  for (int k = 1; k <= demo.courseCount; ++k) {
    const Course& course = demo.courses[k];
    if (course.hoursLeft <= 0) continue;
    SCOPED_TRACE(course.name);
    EXPECT_EQ(run.text(k + 1, 20, int(course.name.size())), course.name);
    EXPECT_EQ(run.cell(k + 1, 20).foreground, terminalColour(course.colour & 15));
  }

  int halfBlocks = 0;
  for (int row = 1; row <= 6; ++row) {
    for (int column = 1; column <= 16; ++column) {
      const ScreenCell cell = run.cell(row, column);
      EXPECT_EQ(cell.background, terminalColour(1)) << row << "," << column;
      for (const std::uint8_t code : {0xDC, 0xDD, 0xDE, 0xDF}) halfBlocks += cell.text == glyph(code);
    }
  }
  EXPECT_GT(halfBlocks, 10) << "the title's large letters";
  EXPECT_NE(run.rowText(9).find("Leggi File"), std::string::npos);
}

}  // namespace
}  // namespace orario::e2e
