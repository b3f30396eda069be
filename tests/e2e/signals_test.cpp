// SPDX-License-Identifier: GPL-3.0-or-later
// A signal that ends the program, whatever it is doing at that moment,
// leaves the terminal as the user had it: the normal screen back, the
// cursor shown, mouse reporting off.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "files/timetable_file.h"
#include "largest_timetable.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

// Three course records announced, one there: the reader runs out of input.
const std::string truncatedCourseFile =
    "Num Anni, Num; Ore; \r\n3,5\r\nNumero Corsi\r\n 3 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n\"ITA\",1,1,6,14\r\n";

struct Situation {
  const char* name;
  RunOptions options;
  std::function<void(TerminalRun&)> reach;
  // The xterm request that puts the window back, when the program made it grow.
  const char* lastWindowRequest = nullptr;
  // What the user must still be able to read once the full screen is gone.
  const char* standardError = nullptr;
};

void PrintTo(const Situation& situation, std::ostream* out) { *out << situation.name; }

void waitForPicture(TerminalRun& run, int lastRow) {
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(lastRow, 80).text == "\u255B"; })) << run.output();
  run.readUntilQuiet();
}

// Built on first use: the harness's course file is a constant of another file.
const std::vector<Situation>& situations() {
  static const std::vector<Situation> all = {
    {"IdleInAWindowGrownForFiftyRows",
     {.courseFile = formatTimetable(largestTimetable()), .honourResizeRequests = true},
     [](TerminalRun& run) { waitForPicture(run, 49); },
     "\033[8;25;80t"},
    {"TypingAFileName",
     {},
     [](TerminalRun& run) {
       waitForPicture(run, 22);
       run.press(5, 9);  // "Leggi File"
       ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? "; })) << run.rowText(25);
       run.send("orar");
       ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 8, 4) == "orar"; })) << run.rowText(25);
     }},
    {"ErrorReportWaitingForAKey",
     {.courseFile = truncatedCourseFile},
     [](TerminalRun& run) {
       ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Hit any key to return to system"); })) << run.output();
       ASSERT_TRUE(run.screenShows("Input past end of file"));
       run.readUntilQuiet();
     },
     nullptr,
     "Input past end of file in readTimetableFile (CORSI.INP"},
  };
  return all;
}

class EndingSignalAnywhere : public testing::TestWithParam<std::tuple<Situation, int>> {};

TEST_P(EndingSignalAnywhere, EndsTheProgramAndRestoresTheTerminal) {
  const auto& [situation, signalNumber] = GetParam();
  TerminalRun run(situation.options);
  situation.reach(run);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(run.running());
  ASSERT_TRUE(run.alternateScreen());

  run.signal(signalNumber);
  EXPECT_EQ(run.waitForExit(), 128 + signalNumber) << run.standardError();
  EXPECT_FALSE(run.alternateScreen());
  EXPECT_TRUE(run.cursorVisible());
  EXPECT_FALSE(run.mouseReporting());
  if (situation.standardError) {
    EXPECT_NE(run.standardError().find(situation.standardError), std::string::npos) << run.standardError();
  }
  if (situation.lastWindowRequest) {
    const std::size_t last = run.output().rfind("\033[8;");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(run.output().substr(last, std::string(situation.lastWindowRequest).size()), situation.lastWindowRequest);
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalAnywhere,
                         testing::Combine(testing::ValuesIn(situations()), testing::Values(SIGTERM, SIGHUP, SIGINT)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  sigabbrev_np(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace orario::e2e
