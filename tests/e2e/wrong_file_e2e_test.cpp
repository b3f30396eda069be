// SPDX-License-Identifier: GPL-3.0-or-later
// A wrong name typed at "File ? " costs nothing: a file that holds no
// timetable is not loaded, and a save onto another timetable asks first.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "../support/file_test_support.h"
#include "dialogue.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

namespace fs = std::filesystem;

// The middle of the menu's buttons.
constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;
constexpr std::string_view exitQuestion = "Uscita DOS (s/n) ? ";

std::string replaceQuestion(const std::string& shownName) { return shownName + " esiste gi\u00e0: sostituirlo (s/n) ? "; }

// Row 25 as the user reads it, without the blanks at its end.
std::string rowSaid(const TerminalRun& run) {
  const std::string row = run.rowText(layout::dialogueRow);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

bool itaPlaced(const TerminalRun& run) { return run.text(firstLessonRow(), firstLessonColumn, 3) == "ITA"; }

void pressSave(TerminalRun& run, const std::string& name) {
  run.press(buttonColumn, layout::saveButton.labelRow());
  answer(run, "File ? ", name);
}

// The program's own screen dump, named at "Leggi File" by mistake over
// unsaved work: refused with two beeps and why, and the work, its history
// and its being unsaved are all still there.
TEST(WrongFile, LoadingAScreenDumpIsRefusedAndTheTimetableInHandStays) {
  TerminalRun run;
  waitForFirstScreen(run);
  placeFirstLesson(run);
  run.send("p");
  ASSERT_TRUE(run.waitUntil([&] { return rowSaid(run) == "Schermo salvato in orario1.txt"; })) << rowSaid(run);
  ASSERT_TRUE(fs::exists(run.workDirectory() + "/orario1.txt"));

  run.press(buttonColumn, layout::loadButton.labelRow());
  answer(run, "Modifiche non salvate: leggere comunque (s/n) ? ", "s");
  answer(run, "File ? ", "orario1.txt");
  EXPECT_TRUE(run.waitUntil([&] {
    // The dump's second row read as the sizes: no number before its text, then the 5 of ITA's hours.
    return rowSaid(run) == "Lettura non riuscita: orario1.txt non contiene un orario (anni 0, ore 5)";
  })) << rowSaid(run);
  EXPECT_TRUE(run.waitUntil([&] { return run.bells() == 2; })) << run.bells();
  run.readUntilQuiet();
  EXPECT_TRUE(itaPlaced(run)) << "the timetable in hand was given up";
  EXPECT_EQ(run.text(layout::courseRow(1), layout::courseCountColumn, 2), " 5");

  // The history stands: Ctrl-Z takes the lesson back, Ctrl-Y makes it again.
  run.send("\x1a");
  ASSERT_TRUE(run.waitUntil([&] { return !itaPlaced(run); })) << "Ctrl-Z had nothing to take back";
  run.send("\x19");
  ASSERT_TRUE(run.waitUntil([&] { return itaPlaced(run); }));
  run.readUntilQuiet();
  EXPECT_EQ(run.bells(), 2);
  // Still unsaved: Esc asks.
  run.send("\033");
  answer(run, "Modifiche non salvate: uscire (s/n) ? ", "n");
  waitForIdleDialogue(run);
  // The save onto the file in hand writes the work, not an empty timetable.
  pressSave(run, "CORSI.INP");
  answer(run, exitQuestion, "s");
  EXPECT_EQ(run.waitForExit(), 0);
  const TimetableModel saved = loadTimetableFile(run.workDirectory() + "/CORSI.INP");
  EXPECT_EQ(saved.yearCount, 3);
  EXPECT_EQ(courseAt(saved, Slot{1, 1, 1}, Section::A), 1);
}

// At the start a CORSI.INP of no grid ends the program as a malformed
// one does: the report, then the Italian line on standard error.
TEST(WrongFile, ACourseFileOfNoGridEndsTheStartWithItsReason) {
  const struct {
    const char* what;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"a text file", "root:x:0:0:root:/root:/bin/bash\nbin:x:1:1:bin:/bin:/sbin/nologin\nmail:x:8:12\nnews:x:9:13\n"
                      "uucp:x:10:14\nlp:x:7:7\n",
       "CORSI.INP non contiene un orario (anni 0, ore 0)"},
      {"no hour a day", "Num Anni, Num; Ore; \r\n3,0\r\nNumero Corsi\r\n 0 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n\r\n",
       "CORSI.INP non contiene un orario (anni 3, ore 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalRun run({.courseFile = c.bytes, .inputRedirected = true});
    EXPECT_EQ(run.waitForExit(), 1);
    EXPECT_EQ(run.standardError(),
              "Subscript out of range in readTimetableFile (CORSI.INP, line 2)\n" + c.reason + "\n");
    EXPECT_FALSE(run.alternateScreen());
  }
}

// "Salva File" onto a file that is there and is not the one in hand asks;
// a no gives the save up without a beep, a yes saves, and the file saved
// is then the one in hand, under any of its names.
TEST(WrongFile, SavingOntoAnotherTimetableAsksFirst) {
  TerminalRun run;
  waitForFirstScreen(run);
  const std::string here = run.workDirectory();
  const std::string other = "Num Anni, Num; Ore; \r\n1,1\r\nNumero Corsi\r\n 0 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n\r\n";
  testing::writeBytes(here + "/altro.INP", other);
  // A second name of it, made before the program knows the file: a new
  // link changes the file's change time, which a save would then ask about.
  ASSERT_EQ(link((here + "/altro.INP").c_str(), (here + "/legame.INP").c_str()), 0);
  placeFirstLesson(run);
  const int bells = run.bells();

  for (const char* no : {"n", "", "si"}) {
    pressSave(run, "altro.INP");
    ASSERT_TRUE(run.waitUntil([&] { return rowSaid(run) + " " == replaceQuestion("altro.INP"); })) << rowSaid(run);
    run.send(std::string(no) + "\r");
    waitForIdleDialogue(run);
    EXPECT_EQ(testing::readBytes(here + "/altro.INP"), other) << "replaced after \"" << no << "\"";
  }
  EXPECT_EQ(run.bells(), bells);

  pressSave(run, "altro.INP");
  answer(run, replaceQuestion("altro.INP"), "S");
  answer(run, exitQuestion, "n");
  waitForIdleDialogue(run);
  EXPECT_EQ(courseAt(loadTimetableFile(here + "/altro.INP"), Slot{1, 1, 1}, Section::A), 1);

  // The file in hand now, also under its second name: nothing is asked.
  for (const char* name : {"altro.INP", "legame.INP"}) {
    pressSave(run, name);
    answer(run, exitQuestion, "n");
    waitForIdleDialogue(run);
  }
  // The file read at the start is another now.
  pressSave(run, "CORSI.INP");
  answer(run, replaceQuestion("CORSI.INP"), "n");
  waitForIdleDialogue(run);
  EXPECT_EQ(testing::readBytes(here + "/CORSI.INP"), threeCourses);
  EXPECT_EQ(run.bells(), bells);

  // A name too long for the row is shown by its end, the question whole.
  const std::string folder = "una-cartella-dal-nome-molto-lungo-per-la-prova";
  fs::create_directory(here + "/" + folder);
  testing::writeBytes(here + "/" + folder + "/orario.INP", other);
  const std::string longName = folder + "/orario.INP";
  pressSave(run, longName);
  const std::string shown = "..." + longName.substr(longName.size() - 42);
  answer(run, replaceQuestion(shown), "n");
  waitForIdleDialogue(run);
  EXPECT_EQ(testing::readBytes(here + "/" + longName), other);

  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// U+009F, the last C1 control, typed at "File ? " is no character: it is
// dropped without a beep, and the name is what the row shows.
TEST(WrongFile, TheLastC1ControlAtThePromptIsIgnored) {
  TerminalRun run;
  waitForFirstScreen(run);
  const int bells = run.bells();
  run.press(buttonColumn, layout::saveButton.labelRow());
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "File ? "); })) << run.rowText(layout::dialogueRow);
  run.send("nu\xC2\x9Fovo.INP");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "File ? nuovo.INP"); })) << run.rowText(layout::dialogueRow);
  run.send("\r");
  answer(run, exitQuestion, "s");
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(run.bells(), bells);
  EXPECT_EQ(loadTimetableFile(run.workDirectory() + "/nuovo.INP"), parseTimetable(threeCourses, "CORSI.INP"));
}

}  // namespace
}  // namespace orario::e2e
