// SPDX-License-Identifier: GPL-3.0-or-later
// In a UTF-8 locale on a terminal that draws its line-drawing set, the
// frames' single lines go out from it: the screen must look, cell for cell,
// as it does when every glyph goes out in UTF-8 (NCURSES_NO_UTF8_ACS=1).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/timetable_file.h"
#include "largest_timetable.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

// Two runs of the program, differing in one environment variable, are fed the same presses and
// keys, and their emulated screens are compared after each step. The parameterised test builds a
// timetable, either the demo file or the largest one, starts both runs from its bytes, and checks
// by the raw output that just one of them switched character sets. From then on the runs must stay
// in step, so every input goes to both and each is read until quiet before a comparison.
std::string demoBytes() {
  std::ifstream in(std::string(ORARIO_SOURCE_DIR) + "/examples/VUOTO.INP", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Of a blank only what fills it shows: its background, or in reverse video its foreground.
bool looksTheSame(const ScreenCell& a, const ScreenCell& b) {
  // Text and reverse video are settled first, so the branches below may test either cell for both.
  if (a.text != b.text || a.reverse != b.reverse) return false;
  if (a.text == " " && !a.reverse) return a.background == b.background;
  if (a.text == " ") return a.foreground == b.foreground && a.bold == b.bold;
  return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold && a.blink == b.blink;
}

// Failures are not fatal, so later steps still run. The count is tested in the column loop: after
// five differences the remaining rows end at once, which keeps a wholly wrong screen from flooding
// the report.
void expectSameScreens(const TerminalRun& utf8, const TerminalRun& lineDrawing, int rows, const std::string& when) {
  int wrong = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= 80 && wrong < 5; ++column) {
      const ScreenCell a = utf8.cell(row, column), b = lineDrawing.cell(row, column);
      if (!looksTheSame(a, b)) {
        ++wrong;
        ADD_FAILURE() << when << ", row " << row << " column " << column << ": \"" << b.text << "\" fg "
                      << b.foreground << " bg " << b.background << ", in UTF-8 \"" << a.text << "\" fg "
                      << a.foreground << " bg " << a.background;
      }
    }
  }
}

struct Case {
  const char* term;
  bool insideTmux;
  const char* entersTheSet;  // its smacs
  bool largest;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in its
// messages.
void PrintTo(const Case& c, std::ostream* out) { *out << c.term << (c.largest ? " largest" : " demo"); }

class LineDrawingInUtf8 : public testing::TestWithParam<Case> {};

TEST_P(LineDrawingInUtf8, LooksAsInUtf8AfterEachPressWithFewerBytes) {
  const Case& c = GetParam();
  const TimetableModel model = c.largest ? largestTimetable() : parseTimetable(demoBytes(), "CORSI.INP");
  const int rows = consoleRowsFor(model);
  RunOptions options{.term = c.term, .rows = rows, .courseFile = formatTimetable(model), .insideTmux = c.insideTmux};
  // Copied before the variable is set, so the two runs share all their other options.
  RunOptions utf8Options = options;
  utf8Options.environment = {{"NCURSES_NO_UTF8_ACS", "1"}};
  TerminalRun utf8(utf8Options), lineDrawing(options);
  const int lastRow = gridLastRow(model);
  for (TerminalRun* run : {&utf8, &lineDrawing}) {
    // Waiting for the corner glyph in column 80 of the grid's last row, and then for quiet, keeps
    // a half-drawn screen out of the comparison.
    ASSERT_TRUE(run->waitUntil([&] { return run->cell(lastRow, 80).text == "\u255B"; })) << run->output();
    run->readUntilQuiet();
  }
  expectSameScreens(utf8, lineDrawing, rows, "first screen");
  EXPECT_EQ(utf8.output().find(c.entersTheSet), std::string::npos);
  EXPECT_NE(lineDrawing.output().find(c.entersTheSet), std::string::npos);
  // Whole-number arithmetic: if UTF-8 took 9000 bytes, the other run must stay below 8100.
  EXPECT_LT(lineDrawing.output().size() * 10, utf8.output().size() * 9) << "a tenth fewer bytes at least";

  // A course chosen, one of its free cells taken, picked up, "Rinuncia",
  // and the help over the grids and away.
  const Course& course = model.courses[1];
  // Zero means no cell found yet, since screen rows count from 1.
  int markRow = 0, markColumn = 0;
  const auto press = [&](int column, int row) {
    for (TerminalRun* run : {&utf8, &lineDrawing}) {
      run->press(column, row);
      run->readUntilQuiet(100ms);
    }
  };
  press(layout::courseNameColumn, layout::courseRow(1));
  // Tries all the hours of one day before the next day; a hit ends both loops through markRow.
  for (int day = 1; day <= 6 && markRow == 0; ++day) {
    for (int hour = 1; hour <= model.hourCount && markRow == 0; ++hour) {
      const int row = cellPosition(model, Section::A, Slot{int16(course.yearA), 1, int16(hour)}).row, column = cellColumn(Section::A, day);
      if (showsBlock(utf8.cell(row, column), 10)) markRow = row, markColumn = column;
    }
  }
  // Fatal, because the presses below need a real cell.
  ASSERT_NE(markRow, 0) << "no free cell for " << course.name;
  EXPECT_NE(lineDrawing.rowText(layout::statusRow).find("Inserimento"), std::string::npos);
  expectSameScreens(utf8, lineDrawing, rows, "a course chosen");
  press(markColumn, markRow);
  expectSameScreens(utf8, lineDrawing, rows, "a lesson placed");
  // The same cell again: the first press placed the lesson, this one picks it up.
  press(markColumn, markRow);
  EXPECT_NE(lineDrawing.rowText(layout::statusRow).find("Spostamento"), std::string::npos);
  expectSameScreens(utf8, lineDrawing, rows, "the lesson picked up");
  press(layout::menuFirstColumn + 2, layout::abandonButton.labelRow());
  expectSameScreens(utf8, lineDrawing, rows, "\"Rinuncia\"");
  for (TerminalRun* run : {&utf8, &lineDrawing}) {
    // The sequence xterm-like terminals send for F1.
    run->send("\033OP");
    run->readUntilQuiet(100ms);
  }
  // Shows that the help did open; two unchanged screens would also compare equal.
  EXPECT_EQ(lineDrawing.cell(2, 29).text, "\u2554") << "the help's corner";
  expectSameScreens(utf8, lineDrawing, rows, "the help");
  for (TerminalRun* run : {&utf8, &lineDrawing}) {
    run->send(" ");
    run->readUntilQuiet(100ms);
  }
  expectSameScreens(utf8, lineDrawing, rows, "the help gone");
}

INSTANTIATE_TEST_SUITE_P(Terminals, LineDrawingInUtf8,
                         testing::Values(Case{"xterm-256color", false, "\033(0", false},
                                         Case{"xterm-256color", false, "\033(0", true},
                                         Case{"tmux-256color", true, "\016", true},
                                         Case{"screen-256color", true, "\016", false}),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = std::string(info.param.term) + (info.param.largest ? "_largest" : "_demo");
                           // GoogleTest accepts only letters, digits and underscores here:
                           // "xterm-256color_demo" becomes "xterm_256color_demo".
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

}  // namespace
}  // namespace orario::e2e
