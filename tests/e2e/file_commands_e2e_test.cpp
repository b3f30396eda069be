// SPDX-License-Identifier: GPL-3.0-or-later
// "Salva File" and "Leggi File" as a person uses them: presses on the
// buttons, a name typed at the prompt, the answer to the exit question.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/file_test_support.h"
#include "files/timetable_file.h"
#include "largest_timetable.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;
constexpr int loadRow = layout::loadButton.labelRow();
constexpr int saveRow = layout::saveButton.labelRow();
const std::string idleDialogue = "     Nullo      " + std::string(13, ' ');

// The screen's text; of row 25 only the dialogue's columns, since the tail
// of a long typed name stays behind them until the next full redraw.
std::vector<std::string> screenRows(const TerminalRun& run) {
  std::vector<std::string> rows;
  for (int row = 1; row < layout::dialogueRow; ++row) rows.push_back(run.rowText(row));
  rows.push_back(run.text(layout::dialogueRow, layout::dialogueColumn, layout::dialogueWidth));
  return rows;
}

// Types a line at the prompt that a press on a file button brings up.
void answerPrompt(TerminalRun& run, const std::string& prompt, const std::string& line) {
  ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::dialogueRow, layout::dialogueColumn, int(prompt.size())) == prompt; }))
      << run.rowText(layout::dialogueRow);
  run.send(line + "\r");
}

TEST(FileCommands, SaveWritesTheTimetableAndLoadingItBringsTheScreenBack) {
  testing::ScratchDirectory dir;
  const std::string saved = (dir.path() / "salvato.dat").string();
  ASSERT_LT(saved.size(), 80u - 7u) << "the name must fit on the row after the prompt";
  testing::writeBytes("CORSI.INP", threeCourses);
  TimetableModel expected = loadTimetableFile("CORSI.INP");
  placeLesson(expected, 1, Slot{1, 1, 1});  // ITA, year 1, Monday, hour 1
  const int row = cellPosition(expected, Section::A, Slot{int16(1), 1, int16(1)}).row;
  const int monday = cellColumn(Section::A, 1);
  const int tuesday = cellColumn(Section::A, 2);

  TerminalRun run;
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(1).find("Corso Ore") != std::string::npos; }));
  run.readUntilQuiet();
  run.press(layout::courseNameColumn, 2);  // ITA
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 16) == "  Inserimento   "; })) << run.rowText(25);
  run.press(monday, row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(row, monday, 3) == "ITA"; })) << run.rowText(row);

  run.press(buttonColumn, saveRow);
  answerPrompt(run, "File ? ", saved);
  answerPrompt(run, "Uscita DOS (s/n) ? ", "n");
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 29) == idleDialogue; })) << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_TRUE(run.running());
  EXPECT_EQ(testing::readBytes(saved), formatTimetable(expected));
  const std::vector<std::string> afterSave = screenRows(run);

  // The lesson moves to Tuesday, then the saved timetable is loaded back.
  run.press(monday, row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 16) == "  Spostamento   "; })) << run.rowText(25);
  run.press(tuesday, row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(row, tuesday, 3) == "ITA"; })) << run.rowText(row);
  run.press(buttonColumn, loadRow);
  answerPrompt(run, "Modifiche non salvate: leggere comunque (s/n) ? ", "s");  // the move is given up
  answerPrompt(run, "File ? ", saved);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(row, monday, 3) == "ITA" && run.text(row, tuesday, 3) == "   "; }))
      << run.rowText(row);
  run.readUntilQuiet();
  EXPECT_EQ(screenRows(run), afterSave);

  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// A window that holds 50 rows: a 25-row timetable loaded over a 50-row one
// leaves nothing of the larger one below its own rows.
TEST(FileCommands, LoadingAShorterTimetableBlanksTheRowsItNoLongerUses) {
  TerminalRun run({.rows = 50, .courseFile = formatTimetable(largestTimetable())});
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(49, 80).text == "\u255B"; })) << run.output();
  run.readUntilQuiet();
  ASSERT_NE(run.rowText(30), std::string(80, ' '));
  testing::writeBytes(run.workDirectory() + "/piccolo.INP", threeCourses);

  run.press(buttonColumn, loadRow);
  answerPrompt(run, "File ? ", "piccolo.INP");
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(22, 80).text == "\u255B" && run.text(25, 1, 29) == idleDialogue; }))
      << run.rowText(22);
  run.readUntilQuiet();
  for (int row = 26; row <= 50; ++row) {
    EXPECT_EQ(run.rowText(row), std::string(80, ' ')) << "row " << row;
    for (const int column : {1, 40, 80}) {
      const int background = run.cell(row, column).background;
      EXPECT_TRUE(background == -1 || background == 0) << "row " << row << ", column " << column << ": " << background;
    }
  }
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// The name used is the name shown: an accented letter is taken and written
// in the locale's encoding (UTF-8 here), a euro sign, which the screen has
// no glyph for, is refused with a beep.
TEST(FileCommands, SaveTakesTheNameAsTheRowShowsIt) {
  TerminalRun run;
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(1).find("Corso Ore") != std::string::npos; }));
  run.readUntilQuiet();
  run.press(buttonColumn, saveRow);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? " && run.cursorVisible(); }))
      << run.rowText(25);
  run.send("perch\u00e9\u20ac.dat");
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 1 && run.text(25, 8, 10) == "perch\u00e9.dat"; }))
      << run.rowText(25);
  run.send("\r");
  answerPrompt(run, "Uscita DOS (s/n) ? ", "s");
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(run.bells(), 1);
  const std::filesystem::path saved = std::filesystem::path(run.workDirectory()) / "perch\u00e9.dat";
  EXPECT_TRUE(std::filesystem::exists(saved)) << saved;
}

// Esc at "File ? " gives the command up without a beep, and the program
// goes on: it is not the Esc that ends it. An empty name still gives up
// with two beeps.
TEST(FileCommands, EscAtThePromptGivesUpWithoutABeepAndTheProgramGoesOn) {
  TerminalRun run;
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(1).find("Corso Ore") != std::string::npos; }));
  run.readUntilQuiet();
  const std::vector<std::string> before = screenRows(run);
  for (const int row : {loadRow, saveRow}) {
    SCOPED_TRACE(row == loadRow ? "Leggi File" : "Salva File");
    run.press(buttonColumn, row);
    ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? " && run.cursorVisible(); }))
        << run.rowText(25);
    run.send("CORSI.INP");
    ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 8, 9) == "CORSI.INP"; })) << run.rowText(25);
    run.send("\033");
    ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 29) == idleDialogue && !run.cursorVisible(); }))
        << run.rowText(25);
    run.readUntilQuiet();
    EXPECT_TRUE(run.running());
    EXPECT_EQ(run.bells(), 0);
  }
  const std::vector<std::string> after = screenRows(run);
  // Row 25 had no status line before the first press.
  EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1),
            std::vector<std::string>(before.begin(), before.end() - 1));
  EXPECT_EQ(testing::readBytes(run.workDirectory() + "/CORSI.INP"), threeCourses);

  run.press(buttonColumn, loadRow);
  answerPrompt(run, "File ? ", "");
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 2; })) << run.bells();
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// The help on a 50-row screen: over the grids on rows 2 to 23, and a
// press takes it away without doing anything else.
TEST(Help, OnA50RowScreenAPressTakesItAwayAndDoesNothingElse) {
  TerminalRun run({.rows = 50, .courseFile = formatTimetable(largestTimetable())});
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(49, 80).text == "\u255B"; })) << run.output();
  run.readUntilQuiet();
  std::vector<std::string> before;
  for (int row = 1; row <= 50; ++row) before.push_back(run.rowText(row));
  run.send("?");
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(23, 80).text == "\u255D"; })) << run.rowText(23);
  run.readUntilQuiet();
  EXPECT_EQ(run.cell(2, 29).text, "\u2554");
  EXPECT_EQ(run.text(22, 31, 34), "Un tasto o un clic chiude l'aiuto.");
  for (int row = 24; row <= 50; ++row) EXPECT_EQ(run.rowText(row), before[std::size_t(row - 1)]) << "row " << row;
  run.press(layout::courseNameColumn, layout::courseRow(1));  // would choose the first course
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(23) == before[22]; })) << run.rowText(23);
  run.readUntilQuiet();
  for (int row = 1; row <= 50; ++row) EXPECT_EQ(run.rowText(row), before[std::size_t(row - 1)]) << "row " << row;
  EXPECT_FALSE(run.cell(layout::courseRow(1), layout::courseNameColumn).blink) << "no course was chosen";
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// What row 25 says with the beeps, and where a dump went; at the next key
// or press row 25 is what it would have been.
TEST(Notices, AFailedLoadOrSaveSaysWhyAndADumpWhereItWent) {
  TerminalRun run;
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(1).find("Corso Ore") != std::string::npos; }));
  run.readUntilQuiet();
  const std::string blankRow(80, ' ');
  const auto says = [&](const std::string& text) {
    return run.waitUntil([&] {
      const std::string row = run.rowText(25);
      return row.substr(0, row.find_last_not_of(' ') + 1) == text;
    });
  };
  // Seven lines, the cells due from line 8 on.
  testing::writeBytes(run.workDirectory() + "/corto.INP",
                      "Num Anni, Num; Ore; \r\n3,5\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
                      "\"ITA\",1,1,6,14\r\n&&\r\n");
  std::filesystem::create_directory(run.workDirectory() + "/cartella");

  run.send("p");
  EXPECT_TRUE(says("Schermo salvato in orario1.txt")) << run.rowText(25);
  run.send("P");
  EXPECT_TRUE(says("Schermo salvato in orario2.txt")) << run.rowText(25);
  const std::string second = testing::readBytes(run.workDirectory() + "/orario2.txt");
  EXPECT_EQ(second.substr(second.size() - 82), blankRow + "\r\n") << "the first dump's notice is no part of the second";

  run.press(buttonColumn, loadRow);
  answerPrompt(run, "File ? ", "corto.INP");
  EXPECT_TRUE(says("Lettura non riuscita: corto.INP, riga 8: fine del file inattesa"))
      << run.rowText(25);
  EXPECT_TRUE(run.waitUntil([&] { return run.bells() == 2; })) << run.bells();
  run.press(buttonColumn, saveRow);
  answerPrompt(run, "File ? ", "cartella");
  EXPECT_TRUE(says("Salvataggio non riuscito: \u00e8 una cartella")) << run.rowText(25);
  EXPECT_TRUE(run.waitUntil([&] { return run.bells() == 4; })) << run.bells();
  run.press(5, 3);  // the banner: the notice goes, the status line shows
  EXPECT_TRUE(run.waitUntil([&] { return run.text(25, 1, 29) == idleDialogue; })) << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_EQ(run.rowText(25), idleDialogue + std::string(80 - 29, ' '));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

}  // namespace
}  // namespace orario::e2e
