// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal always comes back and the program never sticks or spins:
// the real binary in a pseudo-terminal, under the faults people meet.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "process_probe.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

const std::string idleStatus = "     Nullo      ";
// Far longer than the program needs to act, far shorter than a wait for
// input that never comes: a stuck program fails these.
constexpr auto promptly = 3s;

bool firstScreenShown(const TerminalRun& run) {
  return run.rowText(1).find("Corso Ore") != std::string::npos && run.cell(22, 80).text == "\u255B";
}

void waitForFirstScreen(TerminalRun& run) {
  ASSERT_TRUE(run.waitUntil([&] { return firstScreenShown(run); })) << run.output();
  run.readUntilQuiet();
}

std::string statusLine(const TerminalRun& run) { return run.text(25, 1, 16); }

// A press and its release as a person's click arrives: two writes apart.
void clickInTwoWrites(TerminalRun& run, int column, int row) {
  const std::string at = std::to_string(column) + ";" + std::to_string(row);
  run.send("\033[<0;" + at + "M");
  run.keepReading(150ms);
  run.send("\033[<0;" + at + "m");
  run.keepReading(150ms);
}

void expectTerminalPutBack(const TerminalRun& run) {
  EXPECT_FALSE(run.alternateScreen());
  EXPECT_TRUE(run.cursorVisible());
  EXPECT_FALSE(run.mouseReporting());
  const std::optional<termios> settings = run.lineSettings();
  ASSERT_TRUE(settings);
  // A new pseudo-terminal's settings, as the program found them.
  EXPECT_NE(settings->c_lflag & ICANON, 0u);
  EXPECT_NE(settings->c_lflag & ECHO, 0u);
  EXPECT_NE(settings->c_lflag & ISIG, 0u);
  EXPECT_NE(settings->c_iflag & ICRNL, 0u);
  EXPECT_NE(settings->c_oflag & OPOST, 0u);
}

// --- Every wait wakes for a signal and for a resize -------------------------

struct Situation {
  const char* name;
  RunOptions options;
  std::function<void(TerminalRun&)> reach;
};

void PrintTo(const Situation& situation, std::ostream* out) { *out << situation.name; }

// Built on first use: the harness's course file is a constant of another file.
const std::vector<Situation>& waits() {
  static const std::vector<Situation> all = {
    {"AfterAClickInTwoWrites", {},
     [](TerminalRun& run) {
       waitForFirstScreen(run);
       clickInTwoWrites(run, 5, 3);
       ASSERT_EQ(statusLine(run), idleStatus);
     }},
    {"AfterARightPress", {},
     [](TerminalRun& run) {
       waitForFirstScreen(run);
       run.press(5, 3, 2);
       run.keepReading(200ms);
     }},
    {"AfterAMiddlePress", {},
     [](TerminalRun& run) {
       waitForFirstScreen(run);
       run.press(5, 3, 1);
       run.keepReading(200ms);
     }},
    {"AtTheFilePrompt", {},
     [](TerminalRun& run) {
       waitForFirstScreen(run);
       clickInTwoWrites(run, 5, 9);  // "Leggi File"
       ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? "; })) << run.rowText(25);
     }},
    {"OnTheSizeNotice", {.rows = 24},
     [](TerminalRun& run) {
       ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Finestra troppo piccola"); })) << run.output();
       run.readUntilQuiet();
       clickInTwoWrites(run, 5, 1);
     }},
  };
  return all;
}

class EveryWait : public testing::TestWithParam<Situation> {};

TEST_P(EveryWait, TermEndsTheProgramAtOnce) {
  TerminalRun run(GetParam().options);
  GetParam().reach(run);
  if (HasFatalFailure()) return;
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(promptly), 128 + SIGTERM);
  expectTerminalPutBack(run);
}

TEST_P(EveryWait, ResizeIsDrawnAtOnce) {
  TerminalRun run(GetParam().options);
  GetParam().reach(run);
  if (HasFatalFailure()) return;
  const bool noticeFirst = run.screenShows("Finestra troppo piccola");
  run.resize(noticeFirst ? 25 : 20, 80);
  if (noticeFirst) {
    EXPECT_TRUE(run.waitUntil([&] { return firstScreenShown(run); }, promptly)) << run.output();
  } else {
    EXPECT_TRUE(run.waitUntil([&] { return run.screenShows("servono 80 x 25"); }, promptly)) << run.output();
    run.resize(25, 80);
    EXPECT_TRUE(run.waitUntil([&] { return firstScreenShown(run); }, promptly)) << run.output();
  }
}

INSTANTIATE_TEST_SUITE_P(Waits, EveryWait, testing::ValuesIn(waits()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A terminal that goes away ----------------------------------------------

TEST(TerminalGone, WithoutAHangUpSignalTheProgramEndsAsForOne) {
  TerminalRun run({.hangUpIgnoredBySession = true});
  waitForFirstScreen(run);
  run.closeTerminal();
  EXPECT_EQ(run.waitForExit(promptly), 128 + SIGHUP) << "the program went on after its terminal went away";
}

// --- Every signal that would end the program --------------------------------

class EndingSignal : public testing::TestWithParam<int> {};

TEST_P(EndingSignal, EndsAsTermDoesWithTheTerminalPutBack) {
  TerminalRun run;
  waitForFirstScreen(run);
  run.signal(GetParam());
  EXPECT_EQ(run.waitForExit(promptly), 128 + GetParam());
  expectTerminalPutBack(run);
}

// The signals of a fault among them: sent by another process (a kill, a
// watchdog), they are no fault of the program's.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
                                         SIGVTALRM, SIGXCPU, SIGPROF, SIGPOLL, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                         SIGTRAP, SIGSYS),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// --- Stopped and continued -------------------------------------------------

TEST(StopAndContinue, TheTerminalIsPutBackWhileStoppedAndTakenAgainAfter) {
  TerminalRun run({.jobControl = true});
  waitForFirstScreen(run);
  run.signalForeground(SIGTSTP);
  ASSERT_TRUE(run.waitUntil([&] { return run.shellInForeground() && !run.alternateScreen(); }, promptly))
      << "the program did not stop";
  expectTerminalPutBack(run);
  run.signal(SIGUSR1);  // the shell's "fg"
  ASSERT_TRUE(run.waitUntil(
      [&] { return !run.shellInForeground() && run.alternateScreen() && run.mouseReporting() && firstScreenShown(run); },
      promptly))
      << run.output();
  run.press(5, 3);
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; }, promptly));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(promptly), 0);
}

// A stop the program cannot see coming: the shell takes the terminal back,
// puts it in cooked mode and writes its line over the timetable. On the
// continue the program takes raw mode again and draws the whole screen.
TEST(StopAndContinue, AStopFromOutsideIsFollowedByRawModeAndTheWholeScreen) {
  TerminalRun run({.jobControl = true});
  waitForFirstScreen(run);
  std::vector<std::string> before;
  for (int row = 1; row <= 25; ++row) before.push_back(run.rowText(row));

  run.signalForeground(SIGSTOP);
  ASSERT_TRUE(run.waitUntil([&] { return run.shellInForeground() && run.screenShows("Fermato"); }, promptly))
      << "the program did not stop";
  ASSERT_TRUE(run.lineSettings());
  ASSERT_NE(run.lineSettings()->c_lflag & ICANON, 0u);
  run.signal(SIGUSR1);  // the shell's "fg"
  ASSERT_TRUE(run.waitUntil([&] { return !run.shellInForeground(); }, promptly));
  const auto screenAsBefore = [&] {
    for (int row = 1; row <= 25; ++row) {
      if (run.rowText(row) != before[static_cast<std::size_t>(row - 1)]) return false;
    }
    return true;
  };
  EXPECT_TRUE(run.waitUntil(screenAsBefore, promptly)) << "the screen was not drawn again";
  const std::optional<termios> settings = run.lineSettings();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->c_lflag & (ICANON | ECHO | ISIG), 0u) << "not in raw mode";
  EXPECT_EQ(settings->c_iflag & ICRNL, 0u) << "not in raw mode";

  run.press(5, 3);
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; }, promptly));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(promptly), 0);
}

// --- A terminal without an alternate screen ---------------------------------

TEST(NoAlternateScreen, EveryEndLeavesTheScreenCleared) {
  for (const int signalNumber : {0, SIGTERM}) {
    SCOPED_TRACE(signalNumber == 0 ? "Esc" : "SIGTERM");
    TerminalRun run({.term = "linux"});
    waitForFirstScreen(run);
    if (signalNumber == 0) {
      run.send("\033");
    } else {
      run.signal(signalNumber);
    }
    EXPECT_EQ(run.waitForExit(promptly), signalNumber == 0 ? 0 : 128 + signalNumber);
    run.readUntilQuiet();
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(run.rowText(row), std::string(80, ' ')) << "row " << row;
      const ScreenCell cell = run.cell(row, 1);
      EXPECT_TRUE(cell.background == -1 || cell.background == 0) << cell.background;
    }
  }
}

// --- A terminal that ignores the alternate screen ----------------------------

// The switch back does not clear what the program drew: every way out
// clears it itself first and leaves the cursor at the bottom left of the
// window, where the shell's prompt comes.
TEST(AlternateScreenIgnored, EveryEndLeavesTheScreenClearedAndTheCursorAtTheBottom) {
  const struct {
    const char* name;
    int rows;
    int signalNumber;  // 0: Esc
    int status;
  } endings[] = {
      {"Esc", 25, 0, 0},
      {"Esc in a taller window", 30, 0, 0},
      {"SIGTERM", 25, SIGTERM, 128 + SIGTERM},
      // A fault signal sent from outside is an ending like SIGTERM.
      {"SIGSEGV sent by another process", 25, SIGSEGV, 128 + SIGSEGV},
      {"SIGSEGV sent after the window grew", 30, SIGSEGV, 128 + SIGSEGV},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    TerminalRun run({.alternateScreenIgnored = true});
    waitForFirstScreen(run);
    if (ending.rows != 25) {
      run.resize(ending.rows, 80);
      run.readUntilQuiet();
      ASSERT_TRUE(firstScreenShown(run));
    }
    if (ending.signalNumber == 0) {
      run.send("\033");
    } else {
      run.signal(ending.signalNumber);
    }
    EXPECT_EQ(run.waitForExit(promptly), ending.status);
    run.readUntilQuiet();
    for (int row = 1; row <= ending.rows; ++row) EXPECT_EQ(run.rowText(row), std::string(80, ' ')) << "row " << row;
    EXPECT_FALSE(run.alternateScreen());
    EXPECT_EQ(run.cursorPosition(), std::make_pair(ending.rows, 1));
  }
}

// --- Keys and sequences that arrive in pieces -------------------------------

// When within the delay the rest comes is the parser's to decide, on its own
// clock; here the program, given a delay no scheduler can outrun, joins the
// pieces of two reads.
TEST(SplitSequence, EscWhoseRestComesInALaterReadWithinTheDelayIsTheSequence) {
  TerminalRun run({.environment = {{"ESCDELAY", "30000"}}});
  waitForFirstScreen(run);
  run.send("\033");
  run.keepReading(60ms);
  run.send("[<0;5;3M\033[<0;5;3m");
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << "the press was lost";
  EXPECT_TRUE(run.running()) << "the Esc was taken alone and ended the program";
}

TEST(SplitSequence, RestAlreadyThereWhenTheProgramWakesLateIsTheSequence) {
  TerminalRun run;
  waitForFirstScreen(run);
  run.send("\033");
  std::this_thread::sleep_for(30ms);  // the Esc is read and held
  kill(run.pid(), SIGSTOP);            // a machine too busy to run the program
  std::this_thread::sleep_for(30ms);
  run.send("[<0;5;3M\033[<0;5;3m");    // in time
  std::this_thread::sleep_for(200ms);  // the program runs again only after the delay
  kill(run.pid(), SIGCONT);
  EXPECT_TRUE(run.waitUntil([&] { return statusLine(run) == idleStatus; })) << "the press was lost";
  EXPECT_TRUE(run.running()) << "the Esc was taken alone and ended the program";
}

TEST(Paste, EscAfterAMegabytePasteEndsTheProgramWithItsMemoryBounded) {
  TerminalRun run;
  waitForFirstScreen(run);
  const long before = sampleProcess(run.pid()).residentKb;
  run.send(std::string(1 << 20, 'a'));
  const long peak = sampleProcess(run.pid()).residentPeakKb;
  run.send("\033");
  EXPECT_EQ(run.waitForExit(promptly), 0);
  EXPECT_LT(peak - before, 4096) << "kB taken for the paste";
}

TEST(Paste, LongPasteAtThePromptDoesNotHoldUpTheEnterAfterIt) {
  // Every character past the end of the row beeps: the beeps must not hold
  // the program up, one spacing each.
  TerminalRun run;
  waitForFirstScreen(run);
  run.press(5, 9);  // "Leggi File"
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? "; })) << run.rowText(25);
  run.send(std::string(5000, 'a'));
  run.keepReading(300ms);
  run.send("\r");
  // The name fills the row, no such file: the prompt goes and row 25 says so.
  // The name, too long for the row, gives up its beginning to the reason.
  const std::string says = "Lettura non riuscita: ..." + std::string(37, 'a') + ": file non trovato";
  EXPECT_TRUE(run.waitUntil([&] { return !run.cursorVisible() && run.rowText(25) == says; }, promptly))
      << run.rowText(25);
  run.send("\033");
  EXPECT_EQ(run.waitForExit(promptly), 0);
}

TEST(InvalidBytes, LatinOneLetterDoesNotSwallowTheEnterAfterIt) {
  TerminalRun run;
  waitForFirstScreen(run);
  run.press(5, 9);  // "Leggi File"
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? "; })) << run.rowText(25);
  run.send("\xE8\r");  // "è" from a terminal in Latin-1, and Enter
  // The line ends: no such file, two beeps, and the program is idle again.
  EXPECT_TRUE(run.waitUntil([&] { return run.bells() == 2 && !run.cursorVisible(); }, promptly)) << run.bells();
}

}  // namespace
}  // namespace orario::e2e
