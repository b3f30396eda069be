// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "app/program.h"
#include "app/timetable_install.h"
#include "file_test_support.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"
#include "screen/layout.h"
#include "test_support.h"

namespace orario {
namespace {

using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;

TimetableModel sized(int years, int hours, int courses) {
  TimetableModel model;
  resetModel(model, int16(years), int16(hours), int16(courses));
  for (int i = 1; i <= courses; ++i) model.courses[std::size_t(i)] = Course{"C", 1, 0, 1, 7};
  return model;
}

TimetableModel workedExample() { return testing::workedExampleModel(); }

// The Failure a call ends in, as "text in place", or "" when it returned;
// a refused read adds its Italian explanation on a line of its own.
template <typename Call>
std::string failureOf(Call call) {
  try {
    call();
  } catch (const TimetableReadFailure& failure) {
    return failure.what() + ("\n" + explanationLine(failure.error()));
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

TEST(ConsoleRows, FollowTheGridAndTheCourseList) {
  const struct {
    int years, hours, courses;
    int gridLastRow;
    int rows;
  } cases[] = {
      {0, 0, 0, 1, 25},   // an empty model
      {2, 3, 2, 11, 25},  // the worked example
      {4, 4, 24, 25, 25},
      {4, 4, 25, 25, 50},  // 26 rows of course list
      {5, 3, 0, 26, 50},
      {3, 5, 25, 22, 50},
      {5, 6, 10, 41, 50},
      {7, 5, 49, 50, 50},
      {3, 5, 50, 22, 0},  // "Orario NON Gestibile"
      {6, 7, 1, 55, 0},
      {1, 48, 0, 51, 0},
  };
  for (const auto& c : cases) {
    const TimetableModel model = sized(c.years, c.hours, c.courses);
    EXPECT_EQ(gridLastRow(model), c.gridLastRow) << c.years << " years of " << c.hours << " hours";
    EXPECT_EQ(consoleRowsFor(model), c.rows) << c.years << " years of " << c.hours << " hours, " << c.courses << " courses";
  }
}

TEST(StartUpLoad, ReplacesTheModelAndSizesTheConsole) {
  ScratchDirectory dir;
  testing::ConsoleFixture fixture;
  fixture.state.screen.setSize(80, 50);
  writeBytes("CORSI.INP", formatTimetable(workedExample()));
  startUp(fixture.state);
  EXPECT_EQ(fixture.state.model, workedExample());
  EXPECT_EQ(gridLastRow(fixture.state.model), 11);
  EXPECT_EQ(fixture.state.screen.rows(), 25);

  // A later load installs the same way: 25 course rows need 50 rows.
  writeBytes("grande.inp", formatTimetable(sized(3, 5, 25)));
  ASSERT_TRUE(installTimetable(fixture.state, loadTimetableFile("grande.inp")));
  EXPECT_EQ(fixture.state.model.courseCount, 25);
  EXPECT_EQ(gridLastRow(fixture.state.model), 22);
  EXPECT_EQ(fixture.state.screen.rows(), 50);
}

TEST(StartUpLoad, ATimetableTooLargeEndsTheProgramWithItsMessage) {
  for (const TimetableModel& tooLarge : {sized(6, 7, 1), sized(3, 5, 50)}) {
    ScratchDirectory dir;
    testing::ConsoleFixture fixture;
    TextScreen& screen = fixture.state.screen;
    screen.setSize(80, 50);
    screen.moveCursor(30, 5);
    screen.setColour(14, 1);
    writeBytes("CORSI.INP", formatTimetable(tooLarge));
    try {
      startUp(fixture.state);
      ADD_FAILURE() << "the start-up returned";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 1);
      EXPECT_EQ(end.message, "Orario NON Gestibile");
    }
    // Written at the cursor, in the current colours; the size is left as it was.
    EXPECT_EQ(testing::textAt(screen, 30, 5, 20), "Orario NON Gestibile");
    EXPECT_EQ(screen.readAttribute(30, 5), 0x1E);
    EXPECT_EQ(screen.rows(), 50);
  }
}

TEST(StartUpLoad, TheProgramEndsOnAMissingOrBadCourseFile) {
  const struct {
    std::string file;  // "" = none
    int status;
    std::string message;
    std::string explanation;
  } cases[] = {
      {"Num Anni, Num; Ore; \r\n2,3\r\n", 1, "Input past end of file in readTimetableFile (CORSI.INP, line 3)",
       "CORSI.INP, riga 3: il file finisce prima della riga \"Numero Corsi\""},
      // The grids end on row (7 + 2) x 6 + 1; the course list on row 50 + 1.
      {formatTimetable(sized(6, 7, 1)), 1, "Orario NON Gestibile", "CORSI.INP: servono 55 righe, al massimo 50"},
      {formatTimetable(sized(1, 1, 50)), 1, "Orario NON Gestibile", "CORSI.INP: servono 51 righe, al massimo 50"},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    if (!c.file.empty()) writeBytes("CORSI.INP", c.file);
    testing::ConsoleFixture fixture;
    const RunResult result = runProgram(fixture.state);
    EXPECT_EQ(result.status, c.status) << c.message;
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(result.explanation, c.explanation);
  }
}

// Without its CORSI.INP the program says where to find one, naming the
// folder it was told to start in; a file named on the command line that is
// gone is only said to be so.
TEST(StartUpLoad, AMissingTimetableIsExplainedInItalian) {
  const struct {
    std::string timetable;
    std::string folder;
    std::string explanationStart;
  } cases[] = {
      {"CORSI.INP", "", "Nessun CORSI.INP in questa cartella: copiane uno da "},
      {"CORSI.INP", "orari/2027", "Nessun CORSI.INP nella cartella orari/2027: copiane uno da "},
      {"CORSI.INP", "\x1b]0;x\a", "Nessun CORSI.INP nella cartella \\x1b]0;x\\x07: copiane uno da "},
      {"altro.INP", "", "altro.INP: file non trovato"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timetable + " " + c.folder);
    ScratchDirectory dir;
    testing::ConsoleFixture fixture;
    fixture.state.startTimetable = c.timetable;
    fixture.state.startFolder = c.folder;
    const RunResult result = runProgram(fixture.state);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.message, "File not found in readTimetableFile (" + c.timetable + ")");
    EXPECT_EQ(result.explanation.substr(0, c.explanationStart.size()), c.explanationStart) << result.explanation;
  }
}

TEST(TimetableFiles, RefusedReadsAndWritesNameTheirFile) {
  ScratchDirectory dir;
  const TimetableModel model = workedExample();
  mkdir("cartella", 0755);
  EXPECT_EQ(failureOf([] { loadTimetableFile("manca.inp"); }), "File not found in readTimetableFile (manca.inp)\nmanca.inp: file non trovato");
  EXPECT_EQ(failureOf([] { loadTimetableFile("cartella"); }), "Path/File access error in readTimetableFile (cartella)\ncartella: è una cartella");
  writeBytes("file.inp", "");
  EXPECT_EQ(failureOf([] { loadTimetableFile("file.inp/x"); }),
            "Path/File access error in readTimetableFile (file.inp/x)\nfile.inp/x: percorso non valido");
  mkfifo("tubo", 0644);
  EXPECT_EQ(failureOf([] { loadTimetableFile("tubo"); }), "Path/File access error in readTimetableFile (tubo)\ntubo: non è un file normale");
  EXPECT_EQ(failureOf([] { loadTimetableFile("/dev/zero"); }), "Path/File access error in readTimetableFile (/dev/zero)\n/dev/zero: non è un file normale");
  EXPECT_EQ(failureOf([&] { writeTimetableFile(model, "manca/x.inp"); }),
            "Path/File access error in writeTimetableFile (manca/x.inp)");
  EXPECT_EQ(failureOf([&] { writeTimetableFile(model, "cartella"); }), "Path/File access error in writeTimetableFile (cartella)");
  EXPECT_EQ(failureOf([&] { writeTimetableFile(model, "/dev/full"); }), "Path/File access error in writeTimetableFile (/dev/full)");
}

// A file far larger than any timetable (here a valid one with 3 GiB of
// holes after it) is refused as too large to hold, and not read whole;
// one whose data ends with 0x1A before the bound loads.
TEST(TimetableFiles, AFileFarLargerThanAnyTimetableIsRefusedUnlessItsDataEndsInTime) {
  ScratchDirectory dir;
  const std::string timetable = formatTimetable(workedExample());
  constexpr off_t threeGiB = off_t{3} << 30;
  writeBytes("enorme.inp", timetable);
  writeBytes("finisce-prima.inp", timetable + "\x1A");
  ASSERT_EQ(truncate("enorme.inp", threeGiB), 0);
  ASSERT_EQ(truncate("finisce-prima.inp", threeGiB), 0);
  EXPECT_EQ(failureOf([] { loadTimetableFile("enorme.inp"); }), "Out of memory in readTimetableFile (enorme.inp)\n"
            "enorme.inp: file troppo grande per un orario (più di 1 MiB)");
  EXPECT_EQ(loadTimetableFile("finisce-prima.inp"), workedExample());
}

TEST(TimetableFiles, AFileTheUserMayNotUseIsRefused) {
  ScratchDirectory dir;
  writeBytes("chiuso.inp", formatTimetable(workedExample()));
  chmod("chiuso.inp", 0);
  const std::string failures = testing::runUnprivileged([] {
    return failureOf([] { loadTimetableFile("chiuso.inp"); }) + "\n" +
           failureOf([] { writeTimetableFile(TimetableModel{}, "chiuso.inp"); });
  });
  if (failures == testing::cannotDropPrivileges) GTEST_SKIP() << failures;
  EXPECT_EQ(failures,
            "Permission denied in readTimetableFile (chiuso.inp)\nchiuso.inp: permesso negato\n"
            "Permission denied in writeTimetableFile (chiuso.inp)");
}

// A write that runs out of room costs nothing: the old file stays whole.
TEST(TimetableFiles, AWriteThatRunsOutOfRoomKeepsTheOldFile) {
  ScratchDirectory dir;
  writeBytes("pieno.inp", "old timetable");
  const std::string failure = testing::runWithFileSizeLimit(100, [] {
    return failureOf([] { writeTimetableFile(workedExample(), "pieno.inp"); });
  });
  EXPECT_EQ(failure, "Disk full in writeTimetableFile (pieno.inp)");
  EXPECT_EQ(readBytes("pieno.inp"), "old timetable");
  EXPECT_EQ(testing::directoryListing(), "pieno.inp\n");
}

TEST(TimetableFiles, SaveThenLoadGivesTheSameModel) {
  ScratchDirectory dir;
  writeBytes("orario.inp", std::string(5000, 'x'));  // a longer old file leaves nothing behind
  TimetableModel model = testing::makeModel(3, 5, {{"ITA", 1, 1, 5, 14}, {"A,B", 2, 0, 4, 27}, {"I\"T", 3, 2, 0, 9}});
  placeLesson(model, 1, Slot{1, 2, 3});
  placeLesson(model, 3, Slot{3, 6, 5});
  writeTimetableFile(model, "orario.inp");
  EXPECT_EQ(readBytes("orario.inp"), formatTimetable(model));
  EXPECT_EQ(loadTimetableFile("orario.inp"), model);
}

}  // namespace
}  // namespace orario
