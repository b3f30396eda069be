// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-Z and Ctrl-Y on the real program in a terminal as it comes: the
// changes taken back and made again on the screen, the beep when there is
// nothing to do, and the unsaved changes they leave.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "files/timetable_file.h"
#include "screen/layout.h"
#include "dialogue.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

constexpr std::string_view ctrlZ = "\x1a";
constexpr std::string_view ctrlY = "\x19";
constexpr int Monday = 1, Tuesday = 2;
constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;
constexpr std::string_view idle = "     Nullo      ";
constexpr std::string_view escQuestion = "Modifiche non salvate: uscire (s/n) ? ";

// ITA (course 1) runs in year 1 of both sections, six hours a week: the
// row of its first hour.
int itaRow() { return cellPosition(parseTimetable(threeCourses, "CORSI.INP"), Section::A, Slot{int16(1), 1, int16(1)}).row; }

std::string statusLine(const TerminalRun& run) { return run.text(layout::statusRow, layout::statusColumn, 16); }

// What the screen must show of ITA: its first hour on each day, in both
// sections, and its count in the list.
struct ItaShown {
  std::string monday, tuesday;  // "ITA" or blanks, in section A and in section B
  int hoursLeft;
};

bool shows(const TerminalRun& run, const ItaShown& ita) {
  const std::string count = "ITA   " + std::to_string(ita.hoursLeft);
  return run.text(itaRow(), cellColumn(Section::A, Monday), 3) == ita.monday &&
         run.text(itaRow(), cellColumn(Section::B, Monday), 3) == ita.monday &&
         run.text(itaRow(), cellColumn(Section::A, Tuesday), 3) == ita.tuesday &&
         run.text(itaRow(), cellColumn(Section::B, Tuesday), 3) == ita.tuesday &&
         run.text(layout::courseRow(1), layout::courseNameColumn, 7) == count;
}

void expectShown(TerminalRun& run, const ItaShown& ita, std::string_view after) {
  EXPECT_TRUE(run.waitUntil([&] { return shows(run, ita); }, 5s))
      << "after " << after << ":\n" << run.rowText(layout::courseRow(1)) << "\n" << run.rowText(itaRow());
  run.readUntilQuiet();
}

// A key whose only answer is the bell: one more, and nothing else changes.
void expectOneBeep(TerminalRun& run, std::string_view key, const ItaShown& unchanged) {
  const int bells = run.bells();
  run.send(key);
  EXPECT_TRUE(run.waitUntil([&] { return run.bells() == bells + 1; }, 5s));
  run.keepReading(200ms);
  EXPECT_EQ(run.bells(), bells + 1);
  EXPECT_TRUE(shows(run, unchanged));
}

void pressIta(TerminalRun& run) {
  run.press(layout::courseNameColumn, layout::courseRow(1));
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == "  Inserimento   "; })) << statusLine(run);
}

void placeIta(TerminalRun& run, int day) {
  pressIta(run);
  run.press(cellColumn(Section::A, day), itaRow());
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idle; })) << statusLine(run);
  run.readUntilQuiet();
}

void pickUp(TerminalRun& run, int day) {
  run.press(cellColumn(Section::A, day), itaRow());
  ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == "  Spostamento   "; })) << statusLine(run);
}

// Placed on Monday, moved to Tuesday, deleted; taken back one by one to the
// timetable read, then made again one by one.
TEST(Undo, EachChangeTakenBackAndMadeAgainWithItsTwinAndTheHours) {
  TerminalRun run;
  waitForFirstScreen(run);
  const ItaShown none{"   ", "   ", 6}, onMonday{"ITA", "   ", 5}, onTuesday{"   ", "ITA", 5};
  placeIta(run, Monday);
  expectShown(run, onMonday, "the placement");
  pickUp(run, Monday);
  run.press(cellColumn(Section::A, Tuesday), itaRow());
  expectShown(run, onTuesday, "the move");
  pickUp(run, Tuesday);
  run.press(buttonColumn, layout::deleteButton.labelRow());
  expectShown(run, none, "the deletion");
  ASSERT_EQ(run.bells(), 0);

  const struct {
    std::string_view key;
    ItaShown shown;
    const char* after;
  } walk[] = {
      {ctrlZ, onTuesday, "the deletion taken back"}, {ctrlZ, onMonday, "the move taken back"},
      {ctrlZ, none, "the placement taken back"},     {ctrlY, onMonday, "the placement made again"},
      {ctrlY, onTuesday, "the move made again"},     {ctrlY, none, "the deletion made again"},
  };
  for (const auto& step : walk) {
    run.send(step.key);
    expectShown(run, step.shown, step.after);
    EXPECT_EQ(run.bells(), 0) << step.after;
  }
  // Nothing further either way.
  expectOneBeep(run, ctrlY, none);
  for (int i = 0; i < 3; ++i) run.send(ctrlZ);
  expectShown(run, none, "all taken back again");
  expectOneBeep(run, ctrlZ, none);
  EXPECT_TRUE(run.running());
}

// Ctrl-Z while a course is selected or a lesson picked up: the mode is
// given up as "Rinuncia" does, and the last change is taken back.
TEST(Undo, InTheMiddleOfAPlacementOrAMoveCtrlZGivesUpFirst) {
  struct Case {
    const char* name;
    std::function<void(TerminalRun&)> enterMode;
  };
  const Case cases[] = {
      {"Inserimento", pressIta},
      {"Spostamento", [](TerminalRun& run) { pickUp(run, Monday); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalRun run;
    waitForFirstScreen(run);
    placeIta(run, Monday);
    c.enterMode(run);
    run.readUntilQuiet();
    const auto tuesdayMarked = [&] {
      const int column = cellColumn(Section::A, Tuesday);
      for (int c = column; c < column + 3; ++c) {
        if (!showsBlock(run.cell(itaRow(), c), layout::freeMarkColour)) return false;
      }
      return true;
    };
    EXPECT_TRUE(tuesdayMarked()) << "the marks are shown";
    run.send(ctrlZ);
    expectShown(run, ItaShown{"   ", "   ", 6}, "Ctrl-Z");
    EXPECT_EQ(statusLine(run), idle);
    EXPECT_FALSE(tuesdayMarked()) << "no marks left";
    EXPECT_EQ(run.text(itaRow(), cellColumn(Section::A, Tuesday), 3), "   ");
    EXPECT_FALSE(run.cell(layout::courseRow(1), layout::courseNameColumn).blink);
    EXPECT_EQ(run.bells(), 0);
  }
}

// Taken back, then another change: what was taken back is gone for good.
TEST(Undo, AChangeAfterCtrlZDropsWhatCouldBeMadeAgain) {
  TerminalRun run;
  waitForFirstScreen(run);
  placeIta(run, Monday);
  run.send(ctrlZ);
  expectShown(run, ItaShown{"   ", "   ", 6}, "Ctrl-Z");
  placeIta(run, Tuesday);
  expectShown(run, ItaShown{"   ", "ITA", 5}, "the other placement");
  expectOneBeep(run, ctrlY, ItaShown{"   ", "ITA", 5});
  run.send(ctrlZ);
  expectShown(run, ItaShown{"   ", "   ", 6}, "the other placement taken back");
  expectOneBeep(run, ctrlZ, ItaShown{"   ", "   ", 6});
}

// Taken back to the timetable as read or as saved, nothing is unsaved: Esc
// ends at once. Taken back past the save, Esc asks.
TEST(Undo, BackToTheTimetableReadOrSavedEscEndsAtOnce) {
  struct Case {
    const char* name;
    bool saveAfterFirst;
    int undos;
    bool asks;
  };
  const Case cases[] = {
      {"back to the timetable read", false, 2, false},
      {"half way back", false, 1, true},
      {"back to the timetable saved", true, 1, false},
      {"back past the save", true, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalRun run;
    waitForFirstScreen(run);
    placeIta(run, Monday);
    if (c.saveAfterFirst) {
      run.press(buttonColumn, layout::saveButton.labelRow());
      ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::dialogueRow, 1, 7) == "File ? "; }));
      run.send("salvato.INP\r");
      ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Uscita DOS (s/n) ? "); }));
      run.send("n\r");
      ASSERT_TRUE(run.waitUntil([&] { return statusLine(run) == idle && !run.screenShows("Uscita"); }));
    }
    placeIta(run, Tuesday);
    for (int i = 0; i < c.undos; ++i) run.send(ctrlZ);
    const int lessonsLeft = 2 - c.undos;
    expectShown(run, ItaShown{lessonsLeft > 0 ? "ITA" : "   ", "   ", 6 - lessonsLeft}, "Ctrl-Z");
    run.send("\033");
    if (c.asks) {
      ASSERT_TRUE(run.waitUntil([&] { return run.screenShows(escQuestion); })) << run.rowText(layout::dialogueRow);
      run.send("s\r");
    }
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_EQ(run.output().find("uscire") != std::string::npos, c.asks);
  }
}

// "Leggi File" starts a new history: nothing done to the timetable before
// it can be taken back into the one read.
TEST(Undo, ATimetableReadFromTheMenuStartsAfresh) {
  TerminalRun run;
  waitForFirstScreen(run);
  std::ofstream(run.workDirectory() + "/altro.INP", std::ios::binary) << threeCourses;
  placeIta(run, Monday);
  run.press(buttonColumn, layout::loadButton.labelRow());
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("leggere comunque (s/n) ? "); }));
  run.send("s\r");
  ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::dialogueRow, 1, 7) == "File ? "; }));
  run.send("altro.INP\r");
  const ItaShown none{"   ", "   ", 6};
  expectShown(run, none, "the load");
  expectOneBeep(run, ctrlZ, none);
  placeIta(run, Tuesday);
  run.send(ctrlZ);
  expectShown(run, none, "Ctrl-Z");
  expectOneBeep(run, ctrlZ, none);
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0) << "nothing unsaved";
}

// In a terminal as it comes, with job control, Ctrl-Z would stop the
// program and Ctrl-Y too on some systems: here both are the program's keys.
TEST(Undo, CtrlZAndCtrlYAreKeysNotStops) {
  TerminalRun run({.jobControl = true});
  waitForFirstScreen(run);
  placeIta(run, Monday);
  run.send(ctrlZ);
  expectShown(run, ItaShown{"   ", "   ", 6}, "Ctrl-Z");
  run.send(ctrlY);
  expectShown(run, ItaShown{"ITA", "   ", 5}, "Ctrl-Y");
  EXPECT_FALSE(run.shellInForeground());
  EXPECT_FALSE(run.screenShows("Fermato"));
  EXPECT_TRUE(run.alternateScreen());
  run.send("\033");
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows(escQuestion); }));
  run.send("s\r");
  EXPECT_EQ(run.waitForExit(), 0);
}

}  // namespace
}  // namespace orario::e2e
