// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/screen_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "file_test_support.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::textAt;
using testing::writeBytes;

// The P key in a pass of its own.
void typeKey(EditorFixture& editor, const std::string& key) {
  editor.console.queueKey(key);
  runPass(editor.state);
}

// The dump's lines without their CR LF; a line without one ends the list.
std::vector<std::string> dumpLines(const std::string& dump) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < dump.size();) {
    const std::size_t end = dump.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(dump.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<Cell> shownCells(const TextScreen& screen) {
  const auto& cells = screen.buffer().cells;
  return {cells.begin(), cells.begin() + screen.rows() * screenColumns};
}

TEST(ScreenDump, EachDumpOfARunTakesTheNextNumberAndShowsTheTextOfRows1To25) {
  ScratchDirectory dir;
  writeBytes("orario1.txt", std::string(5000, 'v'));  // left by an earlier run
  EditorFixture editor(testing::sharedYearsSchool());
  editor.pressCourse(2);  // MAT: its free cells marked, its name blinking, "Inserimento"
  const int markRow = cellPosition(editor.state.model, Section::A, Slot{int16(1), 1, int16(1)}).row;
  const int markColumn = cellColumn(Section::A, 1);
  ASSERT_EQ(textAt(editor.state.screen, markRow, markColumn, 3), testing::greenMark);
  const std::vector<Cell> before = shownCells(editor.state.screen);

  // Each says where it went, until the next key; the next dump is of the
  // screen without that word.
  typeKey(editor, "p");
  EXPECT_EQ(testing::shownText(editor.state.screen, 25), "Schermo salvato in orario1.txt");
  typeKey(editor, "P");
  EXPECT_EQ(testing::shownText(editor.state.screen, 25), "Schermo salvato in orario2.txt");
  typeKey(editor, "x");

  EXPECT_EQ(shownCells(editor.state.screen), before);
  EXPECT_EQ(editor.state.dumpNumber, 3);
  EXPECT_EQ(editor.console.beeps(), 0);
  for (const char* name : {"orario1.txt", "orario2.txt"}) {
    SCOPED_TRACE(name);
    const std::string dump = readBytes(name);
    ASSERT_EQ(dump.size(), 2050u);
    const std::vector<std::string> lines = dumpLines(dump);
    ASSERT_EQ(lines.size(), 25u);
    for (const std::string& line : lines) {
      EXPECT_EQ(line.size(), 80u);
      for (const char c : line) EXPECT_LE(static_cast<unsigned char>(c), 127) << line;
    }
    EXPECT_EQ(lines[0].substr(0, 16), std::string(16, ' '));  // the banner's blocks
    EXPECT_EQ(lines[0].substr(18, 9), "Corso Ore");
    EXPECT_EQ(lines[0].substr(29, 23), "  L   M   M   G   V   S");
    EXPECT_EQ(lines[1].substr(29, 25), std::string(25, ' '));  // a frame line
    EXPECT_EQ(lines[2].substr(19, 7), "MAT   5");               // blinking on the screen, plain here
    EXPECT_EQ(lines[5].substr(0, 16), "       colastico");
    EXPECT_EQ(lines[8].substr(0, 16), "   Leggi File   ");
    EXPECT_EQ(lines[markRow - 1].substr(markColumn - 1, 3), "   ");  // the mark
    // The status line and the choice in words ("1ª" has no ASCII letter), trailing blanks kept.
    EXPECT_EQ(lines[24], "  Inserimento    MAT 1  A" + std::string(55, ' '));
  }
}

// A hostile course name can put any code on the screen: only printable
// ASCII may reach the file, or showing it on a terminal would replay the
// control codes (ESC, BEL, SO ...).
TEST(ScreenDump, WritesCodesBelow32And127AndAbove127AsBlanksAndKeeps32To126) {
  ScratchDirectory dir;
  EditorFixture editor(testing::sharedYearsSchool());
  TextScreen& screen = editor.state.screen;
  for (int code = 0; code < 256; ++code) {
    screen.moveCursor(2 + code / 64, 1 + code % 64);
    screen.writeText(std::string(1, static_cast<char>(code)));
  }
  typeKey(editor, "p");
  const std::vector<std::string> lines = dumpLines(readBytes("orario1.txt"));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[1].substr(0, 64), std::string(32, ' ') + " !\"#$%&'()*+,-./0123456789:;<=>?");  // codes 0-63
  EXPECT_EQ(lines[2].substr(0, 64), "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~ ");  // 64-127
  EXPECT_EQ(lines[3].substr(0, 64), std::string(64, ' '));  // 128-191
  EXPECT_EQ(lines[4].substr(0, 64), std::string(64, ' '));  // 192-255
}

TEST(ScreenDump, OnA50RowConsoleHoldsRows1To25Only) {
  ScratchDirectory dir;
  // Five years of six hours: the grids reach row 41.
  EditorFixture editor(testing::makeModel(5, 6, {{"ITA", 1, 0, 4, 14}}));
  ASSERT_EQ(editor.state.screen.rows(), 50);
  editor.pressCourse(1);
  // Row 25 is the bottom frame line of year 3 in both grids.
  ASSERT_EQ(blockTopRow(editor.state.model, 4), 26);
  ASSERT_EQ(editor.state.screen.readChar(25, 30), 0xD4);
  typeKey(editor, "p");
  const std::string dump = readBytes("orario1.txt");
  ASSERT_EQ(dump.size(), 2050u);
  const std::vector<std::string> lines = dumpLines(dump);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[24].substr(0, 16), "  Inserimento   ");
  EXPECT_EQ(lines[24].substr(16), std::string(64, ' '));
}

TEST(ScreenDump, ADumpThatCannotBeWrittenBeepsTwiceAndTheNextTakesTheNextNumber) {
  ScratchDirectory dir;
  std::filesystem::create_directory("orario1.txt");
  EditorFixture editor(testing::sharedYearsSchool());
  editor.pressCourse(1);
  const std::vector<Cell> before = shownCells(editor.state.screen);

  typeKey(editor, "p");
  EXPECT_EQ(editor.console.beeps(), 2);
  EXPECT_EQ(testing::shownText(editor.state.screen, 25), "Schermo non salvato in orario1.txt: è una cartella");
  EXPECT_EQ(editor.state.dumpNumber, 2);
  EXPECT_EQ(editor.state.edit.mode, EditMode::Insert);
  EXPECT_TRUE(std::filesystem::is_empty("orario1.txt"));

  typeKey(editor, "p");
  EXPECT_EQ(editor.console.beeps(), 2);
  EXPECT_EQ(testing::shownText(editor.state.screen, 25), "Schermo salvato in orario2.txt");
  const std::vector<std::string> lines = dumpLines(readBytes("orario2.txt"));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[24], "  Inserimento    ITA 1  A" + std::string(55, ' ')) << "the failure's word is no part of the screen";
  typeKey(editor, "x");
  EXPECT_EQ(shownCells(editor.state.screen), before);
  EXPECT_EQ(testing::directoryListing(), "orario1.txt\norario2.txt\n");
}

}  // namespace
}  // namespace orario
