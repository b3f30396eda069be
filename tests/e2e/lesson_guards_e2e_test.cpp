// SPDX-License-Identifier: GPL-3.0-or-later
// "Cancella" deletes only the lesson picked up, and only its own twin.

#include <gtest/gtest.h>

#include <string>

#include "dialogue.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;

// A lesson picked up, then "Rinuncia": a course chosen afterwards and
// "Cancella" delete nothing, with one beep.
TEST(LessonGuards, AfterRinunciaCancellaDeletesNothing) {
  TerminalRun run;
  waitForFirstScreen(run);
  placeFirstLesson(run);
  const int row = firstLessonRow();
  const int monday = firstLessonColumn;
  run.press(monday, row);  // picked up
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "  Spostamento   "; })) << run.rowText(25);
  run.press(buttonColumn, layout::abandonButton.labelRow());
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "     Nullo      "; })) << run.rowText(25);
  run.press(layout::courseNameColumn, layout::courseRow(2));  // MAT
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "  Inserimento   "; })) << run.rowText(25);
  run.readUntilQuiet();
  const int bells = run.bells();

  run.press(buttonColumn, layout::deleteButton.labelRow());
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == bells + 1; })) << run.bells();
  run.readUntilQuiet();
  EXPECT_EQ(run.bells(), bells + 1);
  EXPECT_EQ(run.text(row, monday, 3), "ITA");
  EXPECT_EQ(run.text(row, cellColumn(Section::B, 1), 3), "ITA");
  EXPECT_EQ(run.text(layout::courseRow(1), layout::courseCountColumn, 2), " 5") << "ITA was given its hour back";
  EXPECT_EQ(statusOf(run), "  Inserimento   ");
  run.send("\033");
  answer(run, "Modifiche non salvate: uscire (s/n) ? ", "s");
  EXPECT_EQ(run.waitForExit(), 0);
}

// Two years of one lesson a day. STO (year 1, no section B) stands by the
// file in year 2 of section A, where a twin would be looked for in year 1
// of section B; ING (year 1 in both sections) holds that cell, and section
// B's year 2 holds ING too. Deleting STO leaves section B as it was.
TEST(LessonGuards, CancellaOfACourseWithoutSectionBLeavesSectionBAsTheFileHasIt) {
  std::string file =
      "Num Anni, Num; Ore; \r\n2,1\r\nNumero Corsi\r\n 2 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
      "\"STO\",1,0,3,14\r\n\"ING\",1,1,3,10\r\n&&\r\n";
  // Section A year 1, year 2, section B year 1, year 2; Monday first.
  const int mondays[] = {2, 1, 2, 2};
  for (const int monday : mondays) {
    file += " " + std::to_string(monday) + " \r\n";
    for (int day = 2; day <= 6; ++day) file += " 0 \r\n";
  }
  TerminalRun run({.courseFile = file});
  const TimetableModel shape = parseTimetable(file, "CORSI.INP");
  const int yearOne = cellPosition(shape, Section::A, Slot{int16(1), 1, int16(1)}).row, yearTwo = cellPosition(shape, Section::A, Slot{int16(2), 1, int16(1)}).row;
  const int mondayA = cellColumn(Section::A, 1), mondayB = cellColumn(Section::B, 1);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(yearTwo, mondayA, 3) == "STO" && run.text(yearTwo, mondayB, 3) == "ING"; }))
      << run.output();
  run.readUntilQuiet();

  run.press(mondayA, yearTwo);
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "  Spostamento   "; })) << run.rowText(25);
  run.press(buttonColumn, layout::deleteButton.labelRow());
  ASSERT_TRUE(run.waitUntil([&] { return run.text(yearTwo, mondayA, 3) == "   " && statusOf(run) == "     Nullo      "; }))
      << run.rowText(yearTwo);
  run.readUntilQuiet();
  EXPECT_EQ(run.text(yearOne, mondayA, 3), "ING");
  EXPECT_EQ(run.text(yearOne, mondayB, 3), "ING");
  EXPECT_EQ(run.text(yearTwo, mondayB, 3), "ING");
  run.send("\033");
  answer(run, "Modifiche non salvate: uscire (s/n) ? ", "s");
  EXPECT_EQ(run.waitForExit(), 0);
}

}  // namespace
}  // namespace orario::e2e
