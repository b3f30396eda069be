// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program in-process: start-up from CORSI.INP, the loop,
// and each way out with what it leaves on the console.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "app/missing_timetable.h"
#include "app/program.h"
#include "base/failure.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"
#include "file_test_support.h"
#include "test_support.h"

namespace orario {
namespace {

using testing::ConsoleFixture;
using testing::ScratchDirectory;
using testing::textAt;
using testing::writeBytes;

// Two courses, one lesson of ITA already placed on Monday hour 1 of year 1,
// with its twin in section-B year 2.
std::string smallSchool() {
  // ITA is taught in year 1 of section A and year 2 of section B; MAT only in year 2 of section A,
  // 0 meaning no section B. The hours are those still to place: ITA has 1 left although a lesson
  // of it is already in the grid.
  std::string file =
      "Num Anni, Num; Ore; \r\n2,3\r\nNumero Corsi\r\n 2 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
      "\"ITA\",1,2,1,14\r\n\"MAT\",2,0,3,11\r\n&&\r\n";
  for (int line = 0; line < 72; ++line) file += (line == 0 || line == 54) ? " 1 \r\n" : " 0 \r\n";
  return file;
}

TEST(ProgramRun, StartsOnCorsiInpWithItsLessonsDrawnAndEndsOnEsc) {
  ScratchDirectory dir;
  writeBytes("CORSI.INP", smallSchool());
  ConsoleFixture f;
  f.console.queuePress(40, 20);
  startUp(f.state);
  runPass(f.state);
  const TextScreen& s = f.state.screen;
  // Each year takes its 3 hours and 2 rows more: (3 + 2) x 2 + 1 = 11.
  EXPECT_EQ(gridLastRow(f.state.model), 11);
  EXPECT_EQ(textAt(s, 2, 20, 7), "ITA   1");
  EXPECT_EQ(textAt(s, 3, 31, 3), "ITA") << "lessons of CORSI.INP are shown from the start";
  // Year 2 starts 5 rows below year 1, so its first hour is on row 8; section B's Monday starts at
  // column 57, section A's at 31.
  EXPECT_EQ(textAt(s, 8, 57, 3), "ITA") << "and their section-B twins";
  EXPECT_EQ(s.readAttribute(3, 31), 14);
  EXPECT_EQ(textAt(s, 25, 1, 16), "     Nullo      ");
  EXPECT_EQ(f.console.beeps(), 1) << "row 20 is below the grid";

  f.console.queueKey("\x1b");
  // Below the grid like the first press, so it would add a second beep if the program went on
  // after Esc.
  f.console.queuePress(40, 20);
  const RunResult end = runProgram(f.state);  // a whole run: start-up again, then Esc
  EXPECT_EQ(end.status, 0);
  EXPECT_TRUE(end.message.empty());
  EXPECT_EQ(f.console.beeps(), 1) << "the press queued after Esc never came";
}

// A console whose bell fails: a failure the program does not expect,
// raised in the middle of the editing.
class FailingBell final : public ConsoleDevice {
 public:
  // Keeps a reference and does not own the console, so the MemoryConsole must outlive this object.
  // The test queues its presses on the inner console, and they reach the program through the
  // forwarded calls.
  explicit FailingBell(MemoryConsole& inner) : inner_(inner) {}
  void bind(const ScreenBuffer& screen) override { inner_.bind(screen); }
  void present() override { inner_.present(); }
  void waitForInput() override { inner_.waitForInput(); }
  // The one call not forwarded. Any refused press makes the program ring the bell, so a test can
  // choose the moment of the failure by queueing one.
  void bell() override { throw Failure("Overflow", "bell"); }
  std::optional<Key> pollKey() override { return inner_.pollKey(); }
  Key waitKey() override { return inner_.waitKey(); }
  void discardTypeAhead() override { inner_.discardTypeAhead(); }
  std::string characterBytes(char32_t character) const override { return inner_.characterBytes(character); }
  bool interactive() const override { return inner_.interactive(); }
  MouseDevice& mouse() override { return inner_.mouse(); }

 private:
  MemoryConsole& inner_;
};

TEST(ProgramRun, AFailureInTheMiddleOfTheEditingKeepsTheUnsavedWork) {
  ScratchDirectory dir;
  writeBytes("CORSI.INP", smallSchool());
  MemoryConsole console;
  FailingBell failing(console);
  AppState state(failing);
  console.queuePress(20, 3);  // MAT, year 2
  console.queuePress(32, 8);  // its mark on Monday, hour 1 of year 2
  console.queuePress(40, 20);  // below the grids: a beep, which fails
  const RunResult end = runProgram(state);
  EXPECT_EQ(end.status, 1);
  // The text and the place given to Failure, joined by " in ".
  EXPECT_EQ(end.message, "Overflow in bell");
  EXPECT_EQ(end.explanation, "Errore interno del programma: non dipende dall'orario");
  EXPECT_EQ(end.recovery, "Orario salvato in orario-recupero.INP");
  const TimetableModel kept = parseTimetable(testing::readBytes("orario-recupero.INP"), "orario-recupero.INP");
  // Courses count from 1, so index 2 is MAT: 3 hours in CORSI.INP, less the one placed by the
  // second press. Reading the file back also proves that the recovery file is a timetable that
  // loads.
  EXPECT_EQ(kept.courses[2].hoursLeft, 2) << "MAT's lesson placed before the failure";
}

TEST(ProgramRun, WithoutAMouseItStopsAfterTheFirstScreen) {
  ScratchDirectory dir;
  writeBytes("CORSI.INP", smallSchool());
  ConsoleFixture f(false);
  const RunResult end = runProgram(f.state);
  EXPECT_EQ(end.status, 1);
  EXPECT_NE(end.message.find("Mouse non installato"), std::string::npos);
  EXPECT_EQ(end.explanation, "orario va avviato in un terminale");
  const TextScreen& s = f.state.screen;
  // Written at row 23, then two empty lines, the notice and one more empty
  // line scroll the rows above the last one up.
  std::string shown;
  for (int row = 1; row <= 24; ++row) shown += textAt(s, row, 1, 80) + "\n";
  const std::size_t mouse = shown.find("Mouse non installato");
  const std::size_t stop = shown.find("STOP");
  ASSERT_NE(mouse, std::string::npos);
  ASSERT_NE(stop, std::string::npos);
  // Each row adds 81 characters to the string, 80 columns and the newline, so the division counts
  // rows: the message's own row and two empty ones put the notice 3 rows down.
  EXPECT_EQ((stop - mouse) / 81, 3u) << "two empty lines between the message and the notice";
  EXPECT_EQ(shown.find("Hit any key"), std::string::npos) << "nobody to press a key";
  EXPECT_EQ(textAt(s, 9 - 3, 1, 16).find("Leggi"), std::string::npos);
}

TEST(ProgramRun, AMissingCorsiInpEndsWithTheErrorReport) {
  ScratchDirectory dir;
  ConsoleFixture f(true);
  const RunResult end = runProgram(f.state);
  EXPECT_EQ(end.status, 1);
  // With position 0, rfind can match only at the start of the string, so this tests the beginning
  // and leaves the rest of the message open.
  EXPECT_EQ(end.message.rfind("File not found in readTimetableFile", 0), 0u) << end.message;
  std::string shown;
  // Rows are joined without a newline, so that a message running past column 80 is still found
  // whole.
  for (int row = 1; row <= 25; ++row) shown += textAt(f.state.screen, row, 1, 80);
  EXPECT_NE(shown.find(end.message), std::string::npos);
}

TEST(ProgramRun, TheErrorReportWaitsForAKeyWhenSomeoneIsLooking) {
  ScratchDirectory dir;
  MemoryConsole console(true, true);
  AppState state(console);
  // Queued before the run, since runProgram returns only after the report is over. The failure
  // itself comes from the empty scratch directory, which has no CORSI.INP.
  console.queueKey("x");
  const RunResult end = runProgram(state);
  EXPECT_EQ(end.status, 1);
  EXPECT_TRUE(console.scriptDone()) << "the key was waited for";
  std::string shown;
  for (int row = 1; row <= 25; ++row) shown += textAt(state.screen, row, 1, 80);
  EXPECT_NE(shown.find("Hit any key to return to system"), std::string::npos);
}

// Every report that ends the program has its Italian line under it.
TEST(ProgramRun, EveryFailureHasItsItalianLine) {
  ConsoleFixture f;
  const struct {
    const char* what;
    // Held by pointer because the cases are of different derived classes: a plain Failure value
    // would cut off the ReadError or the error number that the Italian line is made from. The last
    // two cases are both plain Failure and differ only in their text.
    std::shared_ptr<Failure> failure;
    std::string italian;
  } cases[] = {
      {"a file that cannot be read",
       std::make_shared<TimetableReadFailure>("Overflow", "readTimetableFile (X.INP, line 2)",
                                              ReadError{ReadProblem::Overflow, "X.INP", 2, "numero 99999"}),
       "X.INP, riga 2: numero 99999"},
      {"a file that cannot be written", std::make_shared<FileWriteFailure>(EROFS, "writeTimetableFile (X.INP)"),
       "File non scritto: disco di sola lettura"},
      {"no memory", std::make_shared<Failure>("Out of memory", "runProgram"),
       "Memoria esaurita: il programma non può continuare"},
      {"the program's own fault", std::make_shared<Failure>("Illegal function call", "moveCursor"),
       "Errore interno del programma: non dipende dall'orario"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(italianLineFor(f.state, *c.failure), c.italian);
  }
}

TEST(ProgramRun, ATimetableTooLargeForFiftyRowsIsNotManageable) {
  ScratchDirectory dir;
  // 6 years of 7 hours need (7 + 2) x 6 + 1 = 55 rows, over the limit of 50. The single course
  // keeps the list short, so the grids alone are too tall. No lesson lines follow, yet the run
  // ends on the size and not on a read failure.
  std::string file = "Num Anni, Num; Ore; \r\n6,7\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
                     "\"ITA\",1,0,1,14\r\n\r\n";
  writeBytes("CORSI.INP", file);
  ConsoleFixture f;
  const RunResult end = runProgram(f.state);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.message, "Orario NON Gestibile");
}

}  // namespace
}  // namespace orario
