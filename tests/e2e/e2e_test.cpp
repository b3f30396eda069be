// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a person meets it: the real binary in a pseudo-terminal,
// its screen read back through a terminal emulator.

#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>

#include "dialogue.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

const std::string blankStatus(16, ' ');
const std::string idleStatus = "     Nullo      ";

// A year more than the three-course file: its grids need 29 rows.
const std::string fourYears =
    "Num Anni, Num; Ore; \r\n4,5\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
    "\"ITA\",1,0,6,14\r\n\r\n";
// Eight years of five lessons need 57 rows: more than any console has.
const std::string eightYears =
    "Num Anni, Num; Ore; \r\n8,5\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
    "\"ITA\",1,0,6,14\r\n\r\n";

// The course list's title, and the last cell the terminal receives of the
// first screen: the bottom right corner of section B's third year.
bool firstScreenShown(const TerminalRun& run) {
  return run.rowText(1).find("Corso Ore") != std::string::npos && run.cell(22, 80).text == "\u255B";
}

void startAndWaitForFirstScreen(TerminalRun& run) {
  ASSERT_TRUE(run.waitUntil([&] { return firstScreenShown(run); })) << run.output();
  run.readUntilQuiet();
}

void expectTerminalRestored(const TerminalRun& run) {
  EXPECT_FALSE(run.alternateScreen());
  EXPECT_TRUE(run.cursorVisible());
  EXPECT_FALSE(run.mouseReporting());
}

std::string statusLine(const TerminalRun& run) {
  return run.text(layout::statusRow, layout::statusColumn, layout::statusWidth);
}

// --- Start-up and drawing ---------------------------------------------------

struct ColourCase {
  int row, column;
  const char* text;
  int pcForeground, pcBackground;  // what the program drew
  int foreground16, background16;  // the terminal's palette numbers with 16 colours
  int foreground8;                 // ... with 8, the bright ones in bold
};

const ColourCase colourCases[] = {
    {1, 19, "C", 15, 0, 15, 0, 7},       // "Corso Ore", white
    {2, 20, "I", 14, 0, 11, 0, 3},       // ITA, yellow
    {3, 20, "M", 11, 0, 14, 0, 6},       // MAT, light cyan
    {4, 20, "I", 10, 0, 10, 0, 2},       // ING, light green
    {1, 58, "L", 3, 0, 6, 0, 6},         // section B's day header, cyan
    {2, 30, "\u2552", 11, 0, 14, 0, 6},  // section A's frame corner, code 0xD5
    {1, 2, "\u2590", 14, 1, 11, 4, 3},   // the banner, yellow on blue, code 0xDE
    {9, 4, "L", 15, 3, 15, 6, 7},        // "Leggi File", white on cyan
};

TEST(StartUp, OpensFullScreenWithCodePageGlyphsInPcColours) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  EXPECT_TRUE(run.alternateScreen());
  EXPECT_FALSE(run.cursorVisible());
  EXPECT_TRUE(run.mouseReporting());
  EXPECT_EQ(statusLine(run), blankStatus) << "the status line waits for the first press";
  for (const ColourCase& c : colourCases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.column);
    const ScreenCell cell = run.cell(c.row, c.column);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.foreground, c.foreground16);
    EXPECT_EQ(cell.background, c.background16);
    EXPECT_FALSE(cell.bold);
  }
}

TEST(StartUp, EightColourTerminalShowsBrightForegroundsInBold) {
  TerminalRun run({.term = "xterm"});
  startAndWaitForFirstScreen(run);
  for (const ColourCase& c : colourCases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.column);
    const ScreenCell cell = run.cell(c.row, c.column);
    EXPECT_EQ(cell.foreground, c.foreground8);
    EXPECT_EQ(cell.background, c.background16);
    EXPECT_EQ(cell.bold, c.pcForeground >= 8);
  }
}

// The help box draws its frame and its headings in yellow and its lines in
// white, all on blue; the dump's notice is in the status line's colours,
// yellow on blue, and only a failed command's in white on red. (Palette
// numbers as in colourCases: yellow 11, white 15, blue 4, red 1.)
TEST(Colours, TheHelpBoxAndTheNoticesKeepTheirOwnColours) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.send("?");
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows(" Aiuto "); })) << run.output();
  run.readUntilQuiet();
  const struct {
    int row, column;
    const char* text;
    int foreground, background;
  } cells[] = {
      {2, 29, "\u2554", 11, 4},  // the frame's corner
      {3, 31, "U", 11, 4},        // "Un clic (tasto sinistro del mouse):"
      {4, 32, "s", 15, 4},        // " su un corso dell'elenco: lo sceglie"
      {4, 78, " ", 15, 4},        // the blank after a line
      {12, 31, "C", 11, 4},       // "Colori:"
      {13, 32, "l", 15, 4},       // " lampeggia il corso scelto ..."
      {16, 31, "T", 11, 4},       // "Tasti:"
      {17, 32, "E", 15, 4},       // " Esc: esce ..."
      {17, 80, "\u2551", 11, 4},  // the frame's right side
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.column);
    const ScreenCell cell = run.cell(c.row, c.column);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.foreground, c.foreground);
    EXPECT_EQ(cell.background, c.background);
  }
  run.send("x");  // the help goes
  ASSERT_TRUE(run.waitUntil([&] { return !run.screenShows(" Aiuto "); }));

  run.send("p");
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(25).starts_with("Schermo salvato in orario1.txt "); }))
      << run.rowText(25);
  run.readUntilQuiet();
  for (const int column : {1, 30, 80}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(run.cell(25, column).foreground, 11);
    EXPECT_EQ(run.cell(25, column).background, 4);
  }
  run.press(layout::menuFirstColumn + layout::menuWidth / 2, layout::loadButton.labelRow());
  answer(run, "File ? ", "manca.INP");
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(25).starts_with("Lettura non riuscita: manca.INP: file non trovato "); }))
      << run.rowText(25);
  run.readUntilQuiet();
  for (const int column : {1, 30, 80}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(run.cell(25, column).foreground, 15);
    EXPECT_EQ(run.cell(25, column).background, 1);
  }
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

TEST(StartUp, IdleProgramSendsNothingToTheTerminal) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.keepReading(300ms);
  const std::size_t drawn = run.output().size();
  run.keepReading(700ms);
  EXPECT_EQ(run.output().size(), drawn) << run.output().substr(drawn);

  run.press(5, 3);
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; }));
  run.keepReading(300ms);
  const std::size_t afterPress = run.output().size();
  run.keepReading(700ms);
  EXPECT_EQ(run.output().size(), afterPress) << run.output().substr(afterPress);
}

// --- The mouse --------------------------------------------------------------

TEST(Mouse, LeftPressBringsUpTheStatusLine) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.press(5, 3);  // the banner: nothing happens there but the status line
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << run.rowText(25);
  const ScreenCell n = run.cell(25, 6);
  EXPECT_EQ(n.text, "N");
  EXPECT_EQ(n.foreground, 11);  // yellow
  EXPECT_EQ(n.background, 4);   // on blue
}

TEST(Mouse, OnlyLeftPressesInsideTheConsoleCount) {
  // A window larger than the console: there is room to press beside it.
  // (Motion is not among the cases: the program asks only for presses and
  // releases, and a terminal then reports no motion.)
  TerminalRun run({.rows = 30, .columns = 100});
  startAndWaitForFirstScreen(run);
  run.send("\033[<0;5;3m");         // a release without its press
  run.press(5, 3, 1);               // middle button
  run.press(5, 3, 2);               // right button
  run.press(5, 3, 64);              // wheel up
  run.press(5, 3, 65);              // wheel down
  run.press(90, 3);                 // right of column 80
  run.press(5, 27);                 // below row 25
  run.keepReading(400ms);
  EXPECT_EQ(statusLine(run), blankStatus);

  run.press(80, 25);  // the console's last cell still counts
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << run.rowText(25);
}

TEST(Mouse, SelectedCourseBlinksAndItsFreeCellsAreMarked) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.press(20, 2);  // ITA in the course list
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == "  Inserimento   "; })) << run.rowText(25);
  EXPECT_TRUE(run.cell(2, 20).blink);
  EXPECT_FALSE(run.cell(3, 20).blink);
  // Year 1, Monday, hour 1 of section A: nothing is placed, so its twin is
  // free and the mark is three full blocks in light green, which a terminal
  // of sixteen colours shows as three blanks on light green.
  for (int column = 31; column <= 33; ++column) {
    const ScreenCell mark = run.cell(3, column);
    EXPECT_EQ(mark.text, " ") << column;
    EXPECT_EQ(mark.background, 10) << column;
    EXPECT_FALSE(mark.reverse) << column;
  }
}

// Blanks that change only their background must reach the terminal: the
// status line's padding turns blue, the dialogue blanks it black again.
TEST(Mouse, BlanksThatChangeOnlyTheirBackgroundAreRedrawn) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  for (const int column : {1, 16}) ASSERT_EQ(run.cell(25, column).background, 0) << column;
  run.press(5, 3);
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << run.rowText(25);
  run.readUntilQuiet();
  for (const int column : {1, 16}) {
    EXPECT_EQ(run.cell(25, column).text, " ") << column;
    EXPECT_EQ(run.cell(25, column).background, 4) << "blue, at column " << column;
  }

  run.press(5, 9);  // "Leggi File": row 25 is blanked, then the prompt is written over it
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? " && run.cursorVisible(); }))
      << run.rowText(25);
  run.readUntilQuiet();
  for (int column = 8; column <= 29; ++column) {
    EXPECT_EQ(run.cell(25, column).text, " ") << column;
    EXPECT_EQ(run.cell(25, column).background, 0) << "black, at column " << column;
  }
  run.send("\r");  // no name: two beeps and why, then at a key the status line comes back
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 2 && run.text(25, 1, 33) == "Lettura non riuscita: nessun nome"; }))
      << run.rowText(25);
  run.send("x");
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_EQ(run.cell(25, 16).background, 4);
  EXPECT_EQ(run.cell(25, 17).background, 0);
}

// --- Keys and the ways out --------------------------------------------------

TEST(Keys, TypedLineShowsTheCursorAndEchoesAccentedLetters) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.press(5, 9);  // "Leggi File"
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? " && run.cursorVisible(); })) << run.rowText(25);
  EXPECT_EQ(run.cursorPosition(), std::make_pair(25, 8));
  run.send("perch\u00e9.txt");
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 8, 10) == "perch\u00e9.txt"; })) << run.rowText(25);
  EXPECT_EQ(run.cursorPosition(), std::make_pair(25, 18));
  run.send("\x7f\x7f\x7f\x7f\x7f");  // Backspace takes back ".txt" and the accented letter
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 8, 10) == "perch     "; })) << run.rowText(25);
  run.send("\r");  // no such file: two beeps, and the line input is over
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 2 && !run.cursorVisible(); })) << run.bells();
  EXPECT_TRUE(run.waitUntil([&] { return run.text(25, 1, 45) == "Lettura non riuscita: perch: file non trovato"; }))
      << run.rowText(25);
}

// Backspace is the key the terminal's modes erase with: DEL, which is no
// other key, erases too; Ctrl+H, which terminals send for Ctrl+Backspace,
// only where it is the erase character.
TEST(Keys, BackspaceAtThePromptIsTheTerminalsEraseCharacter) {
  const struct {
    const char* name;
    std::optional<unsigned char> erase;
    std::string afterCtrlH, afterDel;
  } cases[] = {
      {"erase DEL", std::nullopt, "abc ", "ab  "},
      {"erase Ctrl+H", 0x08, "ab  ", "a   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalRun run({.erase = c.erase});
    startAndWaitForFirstScreen(run);
    run.press(5, 9);  // "Leggi File"
    ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? " && run.cursorVisible(); })) << run.rowText(25);
    run.send("abc");
    ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 8, 4) == "abc "; })) << run.rowText(25);
    run.send("");
    run.keepReading(200ms);
    EXPECT_EQ(run.text(25, 8, 4), c.afterCtrlH);
    run.send("");
    EXPECT_TRUE(run.waitUntil([&] { return run.text(25, 8, 4) == c.afterDel; })) << run.rowText(25);
  }
}

TEST(Keys, EscEndsTheProgramAndRestoresTheTerminal) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
  expectTerminalRestored(run);
  EXPECT_EQ(run.standardError(), "");
}

TEST(Keys, ControlKeysFunctionKeysAndUnknownSequencesDoNotEnd) {
  struct KeyCase {
    const char* name;
    const char* bytes;
  };
  const KeyCase keys[] = {
      {"Ctrl+C", "\x03"},         {"Ctrl+Z", "\x1a"},          {"Ctrl+\\", "\x1c"},      {"Ctrl+S", "\x13"},
      {"up arrow", "\033[A"},     {"F1", "\033OP"},            {"F5", "\033[15~"},
      {"unknown key", "\033[99~"}, {"Ctrl+Shift+F13", "\033[25;6~"},
  };
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  for (const KeyCase& key : keys) {
    run.send(key.bytes);
    run.keepReading(150ms);
    ASSERT_TRUE(run.running()) << key.name << " ended the program";
    ASSERT_TRUE(run.alternateScreen()) << key.name;
  }
  run.press(5, 3);  // and the program still answers
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; }));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

class EndingSignal : public testing::TestWithParam<int> {};

TEST_P(EndingSignal, EndsTheIdleProgramAndRestoresTheTerminal) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.signal(GetParam());
  EXPECT_EQ(run.waitForExit(), 128 + GetParam());
  expectTerminalRestored(run);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST(Keys, ClosedTerminalEndsTheProgram) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.closeTerminal();
  EXPECT_EQ(run.waitForExit(), 128 + SIGHUP);
}

TEST(Refusal, TerminalThatCannotPlaceTheCursorIsNamedAndRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    TerminalRun run({.term = term});
    EXPECT_EQ(run.waitForExit(), 1);
    const std::string said = run.standardError();
    EXPECT_NE(said.find(std::string("\"") + term + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("Il terminale"), std::string::npos) << said;
    EXPECT_EQ(said.find("Mouse non installato"), std::string::npos) << said;
    EXPECT_FALSE(run.alternateScreen());
  }
}

TEST(Failures, MissingCourseFileIsReportedAndWaitsForAKey) {
  TerminalRun run({.courseFile = std::nullopt});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Hit any key to return to system"); })) << run.output();
  EXPECT_TRUE(run.screenShows("File not found"));
  EXPECT_TRUE(run.alternateScreen());
  run.send("x");
  EXPECT_EQ(run.waitForExit(), 1);
  expectTerminalRestored(run);
  EXPECT_NE(run.standardError().find("File not found"), std::string::npos) << run.standardError();
}

TEST(Failures, KeysTypedBeforeTheReportDoNotAnswerIt) {
  TerminalRun run({.courseFile = std::nullopt, .typedAhead = "ab\r"});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Hit any key to return to system"); })) << run.output();
  run.keepReading(300ms);
  EXPECT_TRUE(run.running()) << "a key typed before the report answered it";
  run.send("x");
  EXPECT_EQ(run.waitForExit(), 1);
  expectTerminalRestored(run);
}

TEST(Failures, WithInputRedirectedTheReportDoesNotWait) {
  TerminalRun run({.courseFile = std::nullopt, .inputRedirected = true});
  EXPECT_EQ(run.waitForExit(), 1);
  expectTerminalRestored(run);
  EXPECT_NE(run.standardError().find("File not found"), std::string::npos) << run.standardError();
  EXPECT_EQ(run.output().find("Hit any key"), std::string::npos);
}

TEST(Failures, TimetableTooLargeEndsWithOrarioNonGestibile) {
  TerminalRun run({.courseFile = eightYears});
  EXPECT_EQ(run.waitForExit(), 1);
  expectTerminalRestored(run);
  EXPECT_NE(run.standardError().find("Orario NON Gestibile"), std::string::npos) << run.standardError();
}

// --- The window's size ------------------------------------------------------

TEST(WindowSize, TooSmallWindowIsAskedToGrowThenShowsTheNotice) {
  TerminalRun run({.rows = 24});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Finestra troppo piccola: servono 80 x 25 (ora 80 x 24)"); }))
      << run.output();
  EXPECT_NE(run.output().find("\033[8;25;80t"), std::string::npos);
  run.press(5, 3);  // there is no grid to press on
  run.keepReading(200ms);

  run.resize(25, 80);
  startAndWaitForFirstScreen(run);
  EXPECT_EQ(run.text(22, 30, 25), "\u2558\u2550\u2550\u2550\u2567\u2550\u2550\u2550\u2567\u2550\u2550\u2550\u2567"
                                  "\u2550\u2550\u2550\u2567\u2550\u2550\u2550\u2567\u2550\u2550\u2550\u255B");
  run.keepReading(300ms);
  EXPECT_EQ(statusLine(run), blankStatus) << "the press made during the notice counted";
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

TEST(WindowSize, NoticeSaysTheSizeThereIsAndInsideTmuxWhatTakesARow) {
  const std::string tmuxLine = "tmux: Ctrl-b : set -g status off libera una riga";
  const struct {
    const char* name;
    RunOptions options;
    std::string first, second;
  } cases[] = {
      {"a row short", {.rows = 24}, "Finestra troppo piccola: servono 80 x 25 (ora 80 x 24)", ""},
      {"a row short in tmux", {.rows = 24, .insideTmux = true},
       "Finestra troppo piccola: servono 80 x 25 (ora 80 x 24)", tmuxLine},
      {"fifty rows wanted in tmux, one short", {.rows = 49, .courseFile = fourYears, .insideTmux = true},
       "Finestra troppo piccola: servono 80 x 50 (ora 80 x 49)", tmuxLine},
      {"more than a row short in tmux", {.rows = 40, .courseFile = fourYears, .insideTmux = true},
       "Finestra troppo piccola: servono 80 x 50 (ora 80 x 40)", ""},
      {"only columns short in tmux", {.rows = 30, .columns = 70, .insideTmux = true},
       "Finestra troppo piccola: servono 80 x 25 (ora 70 x 30)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalRun run(c.options);
    const int columns = c.options.columns;
    ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Finestra troppo piccola"); })) << run.output();
    run.readUntilQuiet();
    EXPECT_EQ(run.rowText(1), c.first + std::string(columns - c.first.size(), ' '));
    EXPECT_EQ(run.rowText(2), c.second + std::string(columns - c.second.size(), ' '));
    EXPECT_EQ(run.rowText(3), std::string(columns, ' '));
  }
}

// The request to grow asks for what is missing and keeps what is more.
TEST(WindowSize, RequestNeverAsksADimensionToShrink) {
  const struct {
    int rows, columns;
    const char* asked;
    const char* putBack;
  } cases[] = {
      {30, 70, "\033[8;30;80t", "\033[8;30;70t"},
      {20, 100, "\033[8;25;100t", "\033[8;20;100t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
    TerminalRun run({.rows = c.rows, .columns = c.columns, .honourResizeRequests = true});
    startAndWaitForFirstScreen(run);
    run.send("\033");
    EXPECT_EQ(run.waitForExit(), 0);
    const std::string& output = run.output();
    const std::size_t request = output.find("\033[8;");
    ASSERT_NE(request, std::string::npos);
    EXPECT_EQ(output.substr(request, std::string(c.asked).size()), c.asked);
    EXPECT_EQ(output.find("\033[8;", request + 1), output.rfind("\033[8;")) << "asked more than once";
    EXPECT_NE(output.rfind(c.putBack), std::string::npos) << "the window was not put back";
  }
}

// While the notice stands no key acts on the editor nobody can see: not
// Ctrl-Z, not P, not "?". Esc with unsaved work asks, but the answer typed
// then is dropped too, and the question waits for the window to grow; a
// signal still ends the run and keeps the work.
TEST(WindowSize, KeysActOnNothingWhileTheNoticeStands) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  placeFirstLesson(run);
  const int row = firstLessonRow();
  const int monday = firstLessonColumn;

  run.resize(24, 80);
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Finestra troppo piccola"); })) << run.output();
  run.readUntilQuiet();
  const int bells = run.bells();
  run.send("\x1a");  // Ctrl-Z: would take the lesson back
  run.send("p");     // would write orario1.txt
  run.send("?");     // would show the help
  run.send("\x03");  // Ctrl-C: a key, not a signal
  run.keepReading(300ms);
  run.send("\033");  // asks, unseen
  run.keepReading(300ms);
  run.send("s\r");   // no answer to a question not shown
  run.keepReading(300ms);
  EXPECT_TRUE(run.running()) << "a key typed under the notice ended the program";
  EXPECT_TRUE(run.screenShows("Finestra troppo piccola"));
  EXPECT_EQ(run.bells(), bells);

  run.resize(25, 80);
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(25).starts_with("Modifiche non salvate: uscire (s/n) ? "); }))
      << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_EQ(run.rowText(25), "Modifiche non salvate: uscire (s/n) ? " + std::string(80 - 38, ' ')) << "a key typed unseen";
  EXPECT_EQ(run.text(row, monday, 3), "ITA") << "Ctrl-Z took the lesson back unseen";
  EXPECT_FALSE(run.screenShows(" Aiuto ")) << "the help opened unseen";
  EXPECT_FALSE(std::filesystem::exists(run.workDirectory() + "/orario1.txt")) << "P wrote a dump unseen";
  run.send("n\r");
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << run.rowText(25);

  run.resize(24, 80);
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Finestra troppo piccola"); })) << run.output();
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), 128 + SIGTERM);
  EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
  const TimetableModel kept = loadTimetableFile(run.workDirectory() + "/orario-recupero.INP");
  EXPECT_EQ(courseAt(kept, Slot{1, 1, 1}, Section::A), 1);
}

TEST(WindowSize, EscEndsTheProgramWhileTheNoticeStands) {
  TerminalRun run({.rows = 20, .columns = 30});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("servono 80 x 25"); })) << run.output();
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
  expectTerminalRestored(run);
}

TEST(WindowSize, WindowThatGrowsOnRequestIsPutBackAtTheEnd) {
  TerminalRun run({.rows = 24, .honourResizeRequests = true});
  startAndWaitForFirstScreen(run);
  run.press(5, 3);
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; }));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_NE(run.output().rfind("\033[8;24;80t"), std::string::npos) << "the window was not put back";
  expectTerminalRestored(run);
}

TEST(WindowSize, FiftyRowTimetableAsksForFiftyRows) {
  TerminalRun run({.courseFile = fourYears});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("servono 80 x 50"); })) << run.output();
  EXPECT_NE(run.output().find("\033[8;50;80t"), std::string::npos);
  run.resize(50, 80);
  startAndWaitForFirstScreen(run);
  EXPECT_EQ(run.cell(29, 30).text, "\u2558");  // the bottom corner of the fourth year
}

TEST(WindowSize, ResizedWindowIsRedrawnWhole) {
  TerminalRun run;
  startAndWaitForFirstScreen(run);
  run.resize(30, 100);
  run.readUntilQuiet();
  EXPECT_TRUE(firstScreenShown(run));
  EXPECT_EQ(run.rowText(26), std::string(100, ' '));
  // The emulator drops what a shrinking window loses; the program draws it again.
  run.resize(10, 80);
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("servono 80 x 25"); })) << run.output();
  run.resize(25, 80);
  startAndWaitForFirstScreen(run);
  EXPECT_EQ(run.text(9, 1, 16), "   Leggi File   ");
  run.press(5, 3);
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; }));
}

}  // namespace
}  // namespace orario::e2e
