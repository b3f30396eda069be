// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal nobody reads any more (a frozen window, a link that stalled)
// holds up the program's writes to it. An ending signal must still end the
// program at once: the unsaved work kept first, then the terminal put back
// without waiting on it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "files/timetable_file.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

// All the process has written so far, from /proc; -1 when the kernel does not say.
long long bytesWritten(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/io");
  std::string field;
  long long value = 0;
  while (file >> field >> value) {
    if (field == "wchar:") return value;
  }
  return -1;
}

// Whether the process has ended, without reaping it: the harness does that.
bool ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

TEST(StalledTerminal, AnEndingSignalKeepsTheWorkAndEndsWithoutWaitingForTheTerminal) {
  for (const int signalNumber : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(signalNumber));
    TerminalRun run;
    ASSERT_TRUE(run.waitUntil([&] { return run.cell(22, 80).text == "\u255B"; })) << run.output();
    run.readUntilQuiet();
    if (bytesWritten(run.pid()) < 0) GTEST_SKIP() << "/proc/<pid>/io cannot be read here";

    // ITA into year 1, Monday's first hour: a change to lose.
    TimetableModel expected = parseTimetable(threeCourses, "CORSI.INP");
    placeLesson(expected, 1, Slot{1, 1, 1});
    const int row = cellPosition(expected, Section::A, Slot{int16(1), 1, int16(1)}).row;
    const int monday = cellColumn(Section::A, 1);
    run.press(layout::courseNameColumn, layout::courseRow(1));
    ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 16) == "  Inserimento   "; })) << run.rowText(25);
    run.press(monday, row);
    ASSERT_TRUE(run.waitUntil([&] { return run.text(row, monday, 3) == "ITA"; })) << run.rowText(row);
    run.readUntilQuiet();

    // From here on nothing is read: each resize draws the whole screen
    // again, until the terminal takes no more. Stalled: far more written
    // than was read, and, over 25 resizes, no more written than the byte a
    // signal's handler writes for each.
    constexpr int resizes = 25;
    bool stalled = false;
    long long written = bytesWritten(run.pid());
    for (int i = 0; i < 4000 && !stalled; ++i) {
      run.resize(25, i % 2 == 0 ? 81 : 80);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (i % resizes != resizes - 1) continue;
      const long long now = bytesWritten(run.pid());
      stalled = now - written <= resizes && now - static_cast<long long>(run.output().size()) >= 12 * 1024;
      written = now;
    }
    ASSERT_TRUE(stalled) << "the terminal never filled: " << written << " bytes written, "
                         << run.output().size() << " read";

    run.signal(signalNumber);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ended(run.pid()) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(ended(run.pid())) << "the program waited for a terminal nobody reads";
    EXPECT_EQ(loadTimetableFile(run.workDirectory() + "/orario-recupero.INP"), expected);
    const std::optional<termios> settings = run.lineSettings();
    ASSERT_TRUE(settings);
    EXPECT_NE(settings->c_lflag & ICANON, 0u);
    EXPECT_NE(settings->c_lflag & ECHO, 0u);

    // Read again: what the terminal was left with puts it back.
    EXPECT_EQ(run.waitForExit(), 128 + signalNumber);
    run.readUntilQuiet();
    EXPECT_FALSE(run.alternateScreen());
    EXPECT_TRUE(run.cursorVisible());
    EXPECT_FALSE(run.mouseReporting());
    EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
  }
}

}  // namespace
}  // namespace orario::e2e
