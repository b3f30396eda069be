// SPDX-License-Identifier: GPL-3.0-or-later
// The program in each terminal it meets, and in a locale that is not UTF-8,
// checked on the screen the emulated terminal shows; and the pointer worked
// from the keyboard.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "terminal_run.h"

namespace orario::e2e {
namespace {

const std::string blankStatus(16, ' ');
const std::string idleStatus = "     Nullo      ";
const std::string insertStatus = "  Inserimento   ";

constexpr const char* up = "\033[A";
constexpr const char* down = "\033[B";
constexpr const char* right = "\033[C";
constexpr const char* home = "\033[1~";
constexpr const char* pageUp = "\033[5~";

std::string statusLine(const TerminalRun& run) { return run.text(25, 1, 16); }

struct TerminalCase {
  const char* name;
  const char* term;
  const char* locale;
  // Section A's top left corner (code 0xD5) and section B's bottom right
  // corner (0xBE) as the terminal shows them.
  const char* topLeft;
  const char* bottomRight;
  int colours;  // 16, 8 (the bright ones in bold), or 0
  bool mouse;
  const char* f1;          // the bytes of its F1 key
  const char* helpCorner;  // the help box's top left corner (code 0xC9)
};

void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.name; }

const TerminalCase terminals[] = {
    {"xterm_256color", "xterm-256color", "C.UTF-8", "\u2552", "\u255B", 16, true, "\033OP", "\u2554"},
    {"xterm", "xterm", "C.UTF-8", "\u2552", "\u255B", 8, true, "\033OP", "\u2554"},
    {"screen_256color", "screen-256color", "C.UTF-8", "\u2552", "\u255B", 16, true, "\033OP", "\u2554"},
    {"tmux_256color", "tmux-256color", "C.UTF-8", "\u2552", "\u255B", 16, true, "\033OP", "\u2554"},
    {"linux", "linux", "C.UTF-8", "\u2552", "\u255B", 8, true, "\033[[A", "\u2554"},
    {"vt220", "vt220", "C.UTF-8", "\u2552", "\u255B", 0, false, "\033OP", "\u2554"},
    // No UTF-8: the frames come from the terminal's line-drawing set.
    {"xterm_256color_in_C_locale", "xterm-256color", "C", "\u250C", "\u2518", 16, true, "\033OP", "\u250C"},
    {"vt220_in_C_locale", "vt220", "C", "\u250C", "\u2518", 0, false, "\033OP", "\u250C"},
};

class EachTerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(EachTerminal, ShowsFramesNamesInColourAndTakesAPress) {
  const TerminalCase& t = GetParam();
  TerminalRun run({.term = t.term, .locale = t.locale});
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(22, 80).text == t.bottomRight; })) << run.output();
  run.readUntilQuiet();
  EXPECT_EQ(run.cell(2, 30).text, t.topLeft);
  EXPECT_EQ(run.text(2, 20, 3), "ITA");
  EXPECT_EQ(run.text(9, 1, 16), "   Leggi File   ");
  const ScreenCell ita = run.cell(2, 20);  // yellow, PC colour 14
  const ScreenCell mat = run.cell(3, 20);  // light cyan, 11
  switch (t.colours) {
    case 16:
      EXPECT_EQ(ita.foreground, 11);
      EXPECT_EQ(mat.foreground, 14);
      break;
    case 8:
      EXPECT_EQ(ita.foreground, 3);
      EXPECT_EQ(mat.foreground, 6);
      EXPECT_TRUE(ita.bold);
      break;
    default:
      EXPECT_EQ(ita.foreground, -1);
      break;
  }
  EXPECT_EQ(run.mouseReporting(), t.mouse);

  if (t.mouse) {
    run.press(20, 2);
  } else {
    // The keyboard pointer: to the top left corner, one down, 19 right: ITA.
    run.send(std::string(home) + pageUp + down);
    for (int i = 0; i < 19; ++i) run.send(right);
    run.send("\r");
  }
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == insertStatus; })) << run.rowText(25);
  EXPECT_TRUE(run.cell(2, 20).blink) << "the selected course blinks";
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_FALSE(run.alternateScreen());
}

std::vector<std::string> screenText(const TerminalRun& run, int rows) {
  std::vector<std::string> text;
  for (int row = 1; row <= rows; ++row) text.push_back(run.rowText(row));
  return text;
}

// F1 brings the help over the grids; a key takes it away and does nothing
// else, and the screen is as it was.
TEST_P(EachTerminal, F1ShowsTheHelpAndAKeyTakesItAway) {
  const TerminalCase& t = GetParam();
  TerminalRun run({.term = t.term, .locale = t.locale});
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(22, 80).text == t.bottomRight; })) << run.output();
  run.readUntilQuiet();
  const std::vector<std::string> before = screenText(run, 25);
  run.send(t.f1);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(3, 31, 35) == "Un clic (tasto sinistro del mouse):"; }))
      << run.rowText(3);
  run.readUntilQuiet();
  EXPECT_EQ(run.cell(2, 29).text, t.helpCorner);
  EXPECT_EQ(run.text(2, 51, 7), " Aiuto ");
  EXPECT_EQ(run.text(18, 31, 46), " Ctrl-Z: annulla una modifica   Ctrl-Y: la rif");
  EXPECT_EQ(run.text(2, 20, 3), "ITA") << "the course list stays in sight";
  EXPECT_EQ(run.rowText(25), before[24]);
  run.send("\033");  // closes the help, and does not end the program
  ASSERT_TRUE(run.waitUntil([&] { return screenText(run, 25) == before; })) << run.rowText(3);
  run.keepReading(200ms);
  EXPECT_TRUE(run.running());
  EXPECT_EQ(run.bells(), 0);
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, EachTerminal, testing::ValuesIn(terminals),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The pointer worked from the keyboard -----------------------------------

std::vector<std::pair<int, int>> reverseCells(const TerminalRun& run) {
  std::vector<std::pair<int, int>> cells;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (run.cell(row, column).reverse) cells.emplace_back(column, row);
    }
  }
  return cells;
}

using Cells = std::vector<std::pair<int, int>>;

TEST(KeyboardPointer, WithoutAMouseTheArrowsMoveAReverseCellAndEnterOrSpacePress) {
  // A terminal with colours and no mouse: the pointer is its only reverse cell.
  TerminalRun run({.term = "ansi"});
  ASSERT_TRUE(run.waitUntil([&] { return reverseCells(run) == Cells{{41, 13}}; })) << run.output();
  run.send(up);
  run.send(right);
  ASSERT_TRUE(run.waitUntil([&] { return reverseCells(run) == Cells{{42, 12}}; }));
  run.send(home);
  run.send(pageUp);
  ASSERT_TRUE(run.waitUntil([&] { return reverseCells(run) == Cells{{1, 1}}; }));
  EXPECT_EQ(statusLine(run), blankStatus) << "moving is no press";
  run.send(" ");  // the banner: only the status line comes up
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << run.rowText(25);
  EXPECT_EQ(reverseCells(run), (Cells{{1, 1}})) << "the pointer is shown again after the press";
  run.send(std::string(down) + "\r");  // row 2 of the menu: nothing happens, no beep
  run.keepReading(300ms);
  EXPECT_EQ(run.bells(), 0);
  EXPECT_EQ(reverseCells(run), (Cells{{1, 2}}));
}

TEST(KeyboardPointer, InsideGnuScreenIsTheMouseAndEscEndsAtOnce) {
  TerminalRun run({.term = "screen-256color", .environment = {{"STY", "4242.pts-0.host"}}});
  ASSERT_TRUE(run.waitUntil([&] { return reverseCells(run) == Cells{{41, 13}}; })) << run.output();
  EXPECT_FALSE(run.mouseReporting());
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

TEST(KeyboardPointer, IsNotDrawnOverTheHelpBoxAndComesBackWhereItWasMovedWhenTheBoxCloses) {
  TerminalRun run({.term = "ansi"});
  ASSERT_TRUE(run.waitUntil([&] { return reverseCells(run) == Cells{{41, 13}}; })) << run.output();
  run.send("?");
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows(" Aiuto "); })) << run.output();
  run.readUntilQuiet();
  EXPECT_EQ(reverseCells(run), Cells{});
  run.send(right);  // moves the pointer unseen; the help stays
  run.keepReading(300ms);
  EXPECT_EQ(reverseCells(run), Cells{});
  EXPECT_TRUE(run.screenShows(" Aiuto "));
  run.send("x");
  ASSERT_TRUE(run.waitUntil([&] { return reverseCells(run) == Cells{{42, 13}}; })) << "the pointer did not come back";
  EXPECT_FALSE(run.screenShows(" Aiuto "));
}

TEST(KeyboardPointer, WithAMouseTheCellAppearsOnlyOnceAKeyMovesItAndGoesAtAPress) {
  TerminalRun run;
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(22, 80).text == "\u255B"; })) << run.output();
  run.readUntilQuiet();
  EXPECT_EQ(reverseCells(run), Cells{});
  run.send("\r");  // no press at a pointer nobody can see
  run.keepReading(300ms);
  EXPECT_EQ(statusLine(run), blankStatus);

  run.send(right);
  ASSERT_TRUE(run.waitUntil([&] { return reverseCells(run) == Cells{{42, 13}}; }));
  run.press(5, 3);
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_EQ(reverseCells(run), Cells{}) << "the terminal shows its own pointer";
  // From the press on: a press with an arrow typed while it is handled.
  run.send("\033[<0;20;2M\033[<0;20;2m" + std::string(right));
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == insertStatus && reverseCells(run) == Cells{{21, 2}}; }))
      << "the arrow was dropped as the pass's key";
}

// --- A terminal that cannot blink ------------------------------------------

// A terminal whose entry has no blink, one that draws none whatever its
// entry says, or one the user says so of: the chosen course and the
// picked-up lesson are shown in reverse video instead. The entries are
// xterm-256color's less its blink, and as alacritty's, with it, compiled into
// a directory of their own.
struct WithoutBlink {
  const char* name;
  std::string term;
  std::vector<std::pair<std::string, std::string>> environment;
};

void PrintTo(const WithoutBlink& w, std::ostream* out) { *out << w.name; }

const WithoutBlink withoutBlink[] = {
    {"EntryWithoutBlink", "orario-test-noblink", {}},
    {"AlacrittyByItsEntry", "alacritty", {}},
    {"AlacrittyByItsWindow", "xterm-256color", {{"ALACRITTY_WINDOW_ID", "94489280515"}}},
    {"UserSaysNo", "xterm-256color", {{"ORARIO_BLINK", "no"}}},
};

class TerminalWithoutBlink : public testing::TestWithParam<WithoutBlink> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orario-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    std::ofstream(directory_ + "/entry.src") << "orario-test-noblink|xterm-256color without blink,\n"
                                                "\tblink@, use=xterm-256color,\n"
                                                "alacritty|as alacritty's entry: blink claimed,\n"
                                                "\tblink=\\E[5m, use=xterm-256color,\n";
    const std::string compile = "tic -x -o " + directory_ + " " + directory_ + "/entry.src 2>/dev/null";
    if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "tic cannot compile a terminfo entry here";
    setenv("TERMINFO", directory_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TERMINFO");
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }
  std::string directory_;
};

TEST_P(TerminalWithoutBlink, TheChosenCourseAndThePickedUpLessonAreReverseVideo) {
  TerminalRun run({.term = GetParam().term, .environment = GetParam().environment});
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(22, 80).text == "\u255B"; })) << run.output();
  run.readUntilQuiet();
  EXPECT_EQ(reverseCells(run), Cells{}) << "nothing blinks yet";
  run.press(20, 2);  // ITA
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == insertStatus; })) << run.rowText(25);
  run.readUntilQuiet();
  // The name field, its blank too; the marks are blanks on green, not reverse.
  EXPECT_EQ(reverseCells(run), (Cells{{20, 2}, {21, 2}, {22, 2}}));
  EXPECT_FALSE(run.cell(2, 20).blink);
  EXPECT_TRUE(showsBlock(run.cell(3, 31), 10));

  run.press(31, 3);  // placed on Monday, hour 1
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_EQ(reverseCells(run), Cells{});
  run.press(31, 3);  // picked up
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == "  Spostamento   "; })) << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_EQ(reverseCells(run), (Cells{{31, 3}, {32, 3}, {33, 3}}));
  EXPECT_EQ(run.text(3, 31, 3), "ITA");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalWithoutBlink, testing::ValuesIn(withoutBlink),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orario::e2e
