// SPDX-License-Identifier: GPL-3.0-or-later
// The user's work is not lost behind their back: Esc and "Leggi File" ask
// while there are unsaved changes, an end the user did not choose leaves them in a recovery
// file, and a save asks before it writes over someone else's changes.

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "../support/file_test_support.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "dialogue.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;
constexpr std::string_view escQuestion = "Modifiche non salvate: uscire (s/n) ? ";
constexpr std::string_view loadQuestion = "Modifiche non salvate: leggere comunque (s/n) ? ";
constexpr std::string_view overwriteQuestion = "File cambiato su disco: sovrascrivere (s/n) ? ";
constexpr std::string_view exitQuestion = "Uscita DOS (s/n) ? ";

// The three-course file as read. ITA (course 1) runs in year 1 of both sections.
TimetableModel courseFile() { return parseTimetable(threeCourses, "CORSI.INP"); }

// ITA into year 1, first hour of `day`, as a person does it: the course,
// then its green mark. `expected` follows by hand: the lesson, its twin in
// section B, one hour less.
void placeIta(TerminalRun& run, TimetableModel& expected, int day) {
  run.press(layout::courseNameColumn, layout::courseRow(1));
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 16) == "  Inserimento   "; })) << run.rowText(25);
  const int row = cellPosition(expected, Section::A, Slot{int16(1), 1, int16(1)}).row;
  const int column = cellColumn(Section::A, day);
  run.press(column, row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(row, column, 3) == "ITA" && run.text(25, 1, 16) == "     Nullo      "; }))
      << run.rowText(row);
  run.readUntilQuiet();
  expected.timetable.set(1, day, 1, 1, 1);
  expected.timetable.set(1, day, 1, 2, 1);
  expected.courses[1].hoursLeft = int16(expected.courses[1].hoursLeft - 1);
}

void save(TerminalRun& run, const std::string& name) {
  run.press(buttonColumn, layout::saveButton.labelRow());
  answer(run, "File ? ", name);
}

// With unsaved changes the question comes first, and a yes gives them up.
void load(TerminalRun& run, const std::string& name, bool givingUpChanges) {
  run.press(buttonColumn, layout::loadButton.labelRow());
  if (givingUpChanges) answer(run, loadQuestion, "s");
  answer(run, "File ? ", name);
  waitForIdleDialogue(run);
}

void expectTerminalRestored(const TerminalRun& run) {
  EXPECT_FALSE(run.alternateScreen());
  EXPECT_TRUE(run.cursorVisible());
  EXPECT_FALSE(run.mouseReporting());
}

TEST(UnsavedWork, EscAsksOnlyWhileSomethingWouldBeLost) {
  struct Case {
    const char* name;
    std::function<void(TerminalRun&, TimetableModel&)> before;
    bool asks;
  };
  const Case cases[] = {
      {"nothing changed", [](TerminalRun&, TimetableModel&) {}, false},
      {"a lesson placed", [](TerminalRun& run, TimetableModel& m) { placeIta(run, m, 1); }, true},
      {"a lesson placed, then saved",
       [](TerminalRun& run, TimetableModel& m) {
         placeIta(run, m, 1);
         save(run, "salvato.INP");
         answer(run, exitQuestion, "n");
         waitForIdleDialogue(run);
       },
       false},
      {"a lesson placed, then the screen dumped",
       [](TerminalRun& run, TimetableModel& m) {
         placeIta(run, m, 1);
         run.send("P");
         ASSERT_TRUE(run.waitUntil([&] { return fs::exists(run.workDirectory() + "/orario1.txt"); }));
       },
       true},
      {"a lesson placed, then another file loaded",
       [](TerminalRun& run, TimetableModel& m) {
         placeIta(run, m, 1);
         testing::writeBytes(run.workDirectory() + "/altro.INP", threeCourses);
         load(run, "altro.INP", true);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalRun run;
    waitForFirstScreen(run);
    TimetableModel expected = courseFile();
    c.before(run, expected);
    if (::testing::Test::HasFatalFailure()) return;

    run.send("\033");
    if (c.asks) {
      answer(run, escQuestion, "n");
      waitForIdleDialogue(run);
      EXPECT_TRUE(run.running());
      EXPECT_EQ(run.rowText(layout::dialogueRow), idleDialogue + std::string(80 - 29, ' ')) << "nothing of the question is left";
      run.send("\033");
      answer(run, escQuestion, "S");
    }
    EXPECT_EQ(run.waitForExit(), 0);
    // The word alone: the terminal may be sent the blanks of a question as cursor moves.
    EXPECT_EQ(run.output().find("uscire") != std::string::npos, c.asks);
    expectTerminalRestored(run);
    EXPECT_FALSE(fs::exists(run.workDirectory() + "/orario-recupero.INP"));
  }
}

// Esc and the answer right behind it, as someone who knows the question
// types them, or as a slow line bunches them: one read.
TEST(UnsavedWork, EscWithTheAnswerInTheSameReadAsksWithTheAnswerTypedIn) {
  TerminalRun run;
  waitForFirstScreen(run);
  TimetableModel expected = courseFile();
  placeIta(run, expected, 1);
  if (::testing::Test::HasFatalFailure()) return;

  run.send("\033s");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, std::string(escQuestion) + "s"); }))
      << run.rowText(layout::dialogueRow);
  run.send("\r");
  EXPECT_EQ(run.waitForExit(), 0);
  expectTerminalRestored(run);
}

// A press read with the Esc is dropped, before it or after: the question
// comes, and after "n" nothing of the press is there.
TEST(UnsavedWork, PressInTheSameReadAsTheEscIsDroppedWhicheverCameFirst) {
  const std::string pressOnMat = "\033[<0;20;3M\033[<0;20;3m";  // MAT, course 2, in the course list
  for (const bool escFirst : {true, false}) {
    SCOPED_TRACE(escFirst ? "Esc first" : "press first");
    TerminalRun run;
    waitForFirstScreen(run);
    TimetableModel expected = courseFile();
    placeIta(run, expected, 1);
    if (::testing::Test::HasFatalFailure()) return;

    run.send(escFirst ? "\033" + pressOnMat : pressOnMat + "\033");
    answer(run, escQuestion, "n");
    waitForIdleDialogue(run);
    EXPECT_EQ(run.text(25, 1, 16), "     Nullo      ");
    EXPECT_FALSE(run.cell(layout::courseRow(2), layout::courseNameColumn).blink) << "MAT was chosen";
    EXPECT_TRUE(run.running());
  }
}

TEST(UnsavedWork, LeggiFileAsksBeforeGivingUpChangesAndOnlyAYesGoesOnToTheName) {
  TerminalRun run;
  const std::string other = run.workDirectory() + "/altro.INP";
  TimetableModel theirs = courseFile();
  theirs.courses[3].hoursLeft = 1;
  testing::writeBytes(other, formatTimetable(theirs));
  waitForFirstScreen(run);

  // Nothing to lose: straight to the name.
  load(run, "altro.INP", false);
  EXPECT_EQ(run.text(layout::courseRow(3), layout::courseCountColumn, 2), " 1");
  EXPECT_EQ(run.output().find("Modifiche"), std::string::npos);

  TimetableModel expected = theirs;
  placeIta(run, expected, 3);
  const int row = cellPosition(expected, Section::A, Slot{int16(1), 1, int16(1)}).row;
  const int wednesday = cellColumn(Section::A, 3);
  for (const char* no : {"n", "", "si"}) {
    SCOPED_TRACE(std::string("answer \"") + no + "\"");
    run.press(buttonColumn, layout::loadButton.labelRow());
    answer(run, loadQuestion, no);
    waitForIdleDialogue(run);
    EXPECT_EQ(run.rowText(layout::dialogueRow), idleDialogue + std::string(80 - 29, ' ')) << "nothing of the question is left";
    EXPECT_EQ(run.text(row, wednesday, 3), "ITA") << "the lesson placed is still there";
    EXPECT_EQ(run.bells(), 0) << "a no is no failed load";
  }

  // A yes, then the name: the lesson is given up for the file.
  run.press(buttonColumn, layout::loadButton.labelRow());
  answer(run, loadQuestion, "S");
  answer(run, "File ? ", "altro.INP");
  waitForIdleDialogue(run);
  EXPECT_EQ(run.text(row, wednesday, 3), "   ");
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0) << "the file read is what Esc compares with";
  EXPECT_EQ(testing::readBytes(other), formatTimetable(theirs));
}

// Every end the user did not choose: a hang-up, a shutdown, an interrupt, the
// terminal window closed, and a fault's signal that another process sent,
// in each of the ways it can be sent.
struct Ending {
  const char* name;
  std::function<void(TerminalRun&)> end;
  int status;
};

void sendQueued(TerminalRun& run, int signalNumber) {
  ASSERT_EQ(sigqueue(run.pid(), signalNumber, sigval{7}), 0);
}

// To the program's one thread, as a watchdog aims at a thread.
void sendToThread(TerminalRun& run, int signalNumber) {
  ASSERT_EQ(syscall(SYS_tgkill, run.pid(), run.pid(), signalNumber), 0);
}

const Ending endings[] = {
    {"SIGHUP", [](TerminalRun& run) { run.signal(SIGHUP); }, 128 + SIGHUP},
    {"SIGTERM", [](TerminalRun& run) { run.signal(SIGTERM); }, 128 + SIGTERM},
    {"SIGINT", [](TerminalRun& run) { run.signal(SIGINT); }, 128 + SIGINT},
    {"terminal closed", [](TerminalRun& run) { run.closeTerminal(); }, 128 + SIGHUP},
    {"SIGSEGV by kill", [](TerminalRun& run) { run.signal(SIGSEGV); }, 128 + SIGSEGV},
    {"SIGBUS by kill", [](TerminalRun& run) { run.signal(SIGBUS); }, 128 + SIGBUS},
    {"SIGFPE by kill", [](TerminalRun& run) { run.signal(SIGFPE); }, 128 + SIGFPE},
    {"SIGILL by kill", [](TerminalRun& run) { run.signal(SIGILL); }, 128 + SIGILL},
    {"SIGABRT by kill", [](TerminalRun& run) { run.signal(SIGABRT); }, 128 + SIGABRT},
    {"SIGTRAP by kill", [](TerminalRun& run) { run.signal(SIGTRAP); }, 128 + SIGTRAP},
    {"SIGSYS by kill", [](TerminalRun& run) { run.signal(SIGSYS); }, 128 + SIGSYS},
    {"SIGSEGV by sigqueue", [](TerminalRun& run) { sendQueued(run, SIGSEGV); }, 128 + SIGSEGV},
    {"SIGABRT by tgkill", [](TerminalRun& run) { sendToThread(run, SIGABRT); }, 128 + SIGABRT},
};

TEST(UnsavedWork, AnEndTheUserDidNotChooseKeepsTheChangesInARecoveryFile) {
  for (const Ending& ending : endings) {
    for (const bool changed : {true, false}) {
      SCOPED_TRACE(std::string(ending.name) + (changed ? " with changes" : " without changes"));
      TerminalRun run;
      waitForFirstScreen(run);
      TimetableModel expected = courseFile();
      if (changed) {
        placeIta(run, expected, 2);
        placeIta(run, expected, 4);
      }
      if (::testing::Test::HasFatalFailure()) return;

      ending.end(run);
      EXPECT_EQ(run.waitForExit(), ending.status) << run.standardError();
      // A closed terminal shows nothing more, restored or not.
      if (std::string(ending.name) != "terminal closed") expectTerminalRestored(run);
      const std::string recovery = run.workDirectory() + "/orario-recupero.INP";
      if (changed) {
        EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
        EXPECT_EQ(loadTimetableFile(recovery), expected);
        EXPECT_EQ(testing::directoryListing(run.workDirectory()), "CORSI.INP\norario-recupero.INP\n");
      } else {
        EXPECT_EQ(run.standardError(), "");
        EXPECT_EQ(testing::directoryListing(run.workDirectory()), "CORSI.INP\n");
      }
    }
  }
}

TEST(UnsavedWork, TheRecoveryFileNeverReplacesAnother) {
  TerminalRun run;
  const std::string earlier = run.workDirectory() + "/orario-recupero.INP";
  const std::string earlierBytes = "the recovery of an earlier run\r\n";
  testing::writeBytes(earlier, earlierBytes);
  waitForFirstScreen(run);
  TimetableModel expected = courseFile();
  placeIta(run, expected, 3);

  run.signal(SIGHUP);
  EXPECT_EQ(run.waitForExit(), 128 + SIGHUP);
  EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero-2.INP\n");
  EXPECT_EQ(testing::readBytes(earlier), earlierBytes);
  EXPECT_EQ(loadTimetableFile(run.workDirectory() + "/orario-recupero-2.INP"), expected);
}

TEST(UnsavedWork, SignalWhileTheEscQuestionWaitsStillKeepsTheChanges) {
  TerminalRun run;
  waitForFirstScreen(run);
  TimetableModel expected = courseFile();
  placeIta(run, expected, 5);
  run.send("\033");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, escQuestion); })) << run.rowText(25);

  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), 128 + SIGTERM);
  expectTerminalRestored(run);
  EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
  EXPECT_EQ(loadTimetableFile(run.workDirectory() + "/orario-recupero.INP"), expected);
}

TEST(UnsavedWork, TheRecoveryGoesWhereTheProgramStartedEvenIfThatFolderIsRenamed) {
  TerminalRun run;
  waitForFirstScreen(run);
  const fs::path moved = fs::path(run.workDirectory()).parent_path() / "rinominata";
  fs::rename(run.workDirectory(), moved);
  TimetableModel expected = courseFile();
  placeIta(run, expected, 6);

  run.signal(SIGHUP);
  EXPECT_EQ(run.waitForExit(), 128 + SIGHUP);
  EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
  EXPECT_EQ(loadTimetableFile((moved / "orario-recupero.INP").string()), expected);
}

TEST(UnsavedWork, ARecoveryThatCannotBeWrittenSaysWhyAndTheEndGoesOn) {
  TerminalRun run;
  waitForFirstScreen(run);
  TimetableModel expected = courseFile();
  placeIta(run, expected, 1);
  fs::remove_all(run.workDirectory());  // the folder deleted under the program

  run.signal(SIGHUP);
  EXPECT_EQ(run.waitForExit(), 128 + SIGHUP);
  expectTerminalRestored(run);
  EXPECT_EQ(run.standardError(),
            "Path/File access error in writeRecoveryFile (orario-recupero.INP)\n"
            "Orario NON salvato in orario-recupero.INP: cartella non trovata\n");
}

// The same refusal said in the same words on row 25 and, for the recovery
// file, on standard error under its report: here a file-size limit.
TEST(UnsavedWork, ARecoveryRefusedAsASaveWasSaysWhyInTheSameWords) {
  TerminalRun run({.fileSizeLimit = 512});
  waitForFirstScreen(run);
  TimetableModel expected = courseFile();
  placeIta(run, expected, 1);
  run.press(buttonColumn, layout::saveButton.labelRow());
  answer(run, "File ? ", "copia.INP");
  EXPECT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Salvataggio non riuscito: file troppo grande"); }))
      << run.rowText(25);
  run.readUntilQuiet();

  run.signal(SIGHUP);
  EXPECT_EQ(run.waitForExit(), 128 + SIGHUP);
  EXPECT_EQ(run.standardError(),
            "Disk full in writeRecoveryFile (orario-recupero.INP)\n"
            "Orario NON salvato in orario-recupero.INP: file troppo grande\n");
  EXPECT_EQ(testing::directoryListing(run.workDirectory()), "CORSI.INP\n");
}

TEST(UnsavedWork, ASaveOverAFileAnotherProcessRewroteAsksFirst) {
  TerminalRun run;
  const std::string never = run.workDirectory() + "/altro.INP";
  testing::writeBytes(never, "a file this run has never read\r\n");
  waitForFirstScreen(run);
  TimetableModel expected = courseFile();
  placeIta(run, expected, 1);

  // Neither a file never read nor the course file as it was read asks
  // whether it changed; each is another than the one saved last.
  save(run, "altro.INP");
  answer(run, "altro.INP esiste gi\u00e0: sostituirlo (s/n) ? ", "s");
  answer(run, exitQuestion, "n");
  waitForIdleDialogue(run);
  save(run, "CORSI.INP");
  answer(run, "CORSI.INP esiste gi\u00e0: sostituirlo (s/n) ? ", "s");
  answer(run, exitQuestion, "n");
  waitForIdleDialogue(run);
  const std::string corsi = run.workDirectory() + "/CORSI.INP";
  EXPECT_EQ(loadTimetableFile(corsi), expected);
  EXPECT_EQ(loadTimetableFile(never), expected);

  // A colleague saves the course file; then the user places another lesson.
  TimetableModel theirs = courseFile();
  theirs.courses[2].hoursLeft = 3;
  testing::writeBytes(corsi, formatTimetable(theirs));
  placeIta(run, expected, 2);

  save(run, "CORSI.INP");
  answer(run, overwriteQuestion, "n");
  EXPECT_TRUE(run.waitUntil([&] { return run.rowText(layout::dialogueRow).starts_with("File cambiato su disco: non salvato  "); }))
      << run.rowText(layout::dialogueRow);
  run.send("x");  // the notice goes at the next key
  waitForIdleDialogue(run);
  EXPECT_EQ(run.rowText(layout::dialogueRow), idleDialogue + std::string(80 - 29, ' '));
  EXPECT_EQ(loadTimetableFile(corsi), theirs) << "the colleague's file was written over";
  EXPECT_TRUE(run.running());

  save(run, "CORSI.INP");
  answer(run, overwriteQuestion, "s");
  answer(run, exitQuestion, "n");
  waitForIdleDialogue(run);
  EXPECT_EQ(loadTimetableFile(corsi), expected);

  // Written now by this run: the next save does not ask, and Esc has nothing to lose.
  save(run, "CORSI.INP");
  answer(run, exitQuestion, "n");
  waitForIdleDialogue(run);
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(run.output().find("Modifiche"), std::string::npos);
}

// The question of a file changed on disk puts the colours back as it found
// them: the exit question after it, and the answer typed there, look as
// they do without it, white on black.
TEST(UnsavedWork, ExitQuestionAfterTheOverwriteQuestionHasItsOwnColours) {
  for (const bool changedOnDisk : {false, true}) {
    SCOPED_TRACE(changedOnDisk ? "after \"s\" to the overwrite question" : "without it");
    TerminalRun run;
    waitForFirstScreen(run);
    TimetableModel expected = courseFile();
    placeIta(run, expected, 1);
    if (::testing::Test::HasFatalFailure()) return;
    if (changedOnDisk) testing::writeBytes(run.workDirectory() + "/CORSI.INP", threeCourses + "\r\n");

    save(run, "CORSI.INP");
    if (changedOnDisk) answer(run, overwriteQuestion, "s");
    ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, exitQuestion); })) << run.rowText(layout::dialogueRow);
    run.send("n");
    const int answerColumn = layout::dialogueColumn + int(exitQuestion.size());
    ASSERT_TRUE(run.waitUntil([&] { return run.cell(layout::dialogueRow, answerColumn).text == "n"; }))
        << run.rowText(layout::dialogueRow);
    run.readUntilQuiet();
    for (int column = layout::dialogueColumn; column <= answerColumn; ++column) {
      const ScreenCell cell = run.cell(layout::dialogueRow, column);
      EXPECT_EQ(cell.foreground, 15) << "column " << column;
      EXPECT_EQ(cell.background, 0) << "column " << column;
      EXPECT_FALSE(cell.blink) << "column " << column;
    }
    run.send("\r");
    waitForIdleDialogue(run);
  }
}

}  // namespace
}  // namespace orario::e2e
