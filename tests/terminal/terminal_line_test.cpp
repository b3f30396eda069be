// SPDX-License-Identifier: GPL-3.0-or-later
// The line to the terminal, on a pseudo-terminal of the test's own.

#include "terminal/terminal_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "base/failure.h"

namespace orario {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal whose far end the test reads or leaves unread.
struct PseudoTerminal {
  // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
  // not allow.
  PseudoTerminal() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  // Both ends belong to this struct. A TerminalLine opened on the slave must leave it open, or
  // this would close it a second time.
  ~PseudoTerminal() {
    close(master);
    close(slave);
  }
  // Collects what has reached the master end. There is no end of file while the slave is open, so
  // 100 ms without a byte counts as the end; an empty result costs that wait too.
  std::string readAll() const {
    std::string bytes;
    char buffer[4096];
    pollfd watched{master, POLLIN, 0};
    // Polling first keeps read from blocking for ever on an empty terminal.
    while (poll(&watched, 1, 100) > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  int master = -1;
  int slave = -1;
};

// O_NONBLOCK belongs to the open file description, which a duplicated descriptor shares. The line
// therefore needs a description of its own: the flag must be on its writer and absent from the
// slave.
TEST(TerminalLine, WritesThroughADescriptorOfItsOwnThatNeverBlocks) {
  TerminalSignals signals;
  PseudoTerminal pty;
  {
    // The inner scope destroys the line before the last check looks at the slave.
    TerminalLine line(signals);
    ASSERT_TRUE(line.openOn(pty.slave, pty.slave));
    EXPECT_FALSE(line.interactive());
    EXPECT_NE(line.writer(), pty.slave);
    EXPECT_NE(fcntl(line.writer(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(fcntl(pty.slave, F_GETFL) & O_NONBLOCK, 0) << "the output's own status is left alone";
    line.send("\033[Hhello");
    EXPECT_EQ(pty.readAll(), "\033[Hhello");
  }
  EXPECT_NE(fcntl(pty.slave, F_GETFD), -1) << "a descriptor it was given stays open";
}

// A pipe has descriptors that read and write but no terminal modes, so openOn must return false.
TEST(TerminalLine, RefusesWhatIsNoTerminal) {
  TerminalSignals signals;
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  TerminalLine line(signals);
  EXPECT_FALSE(line.openOn(ends[0], ends[1]));
  close(ends[0]);
  close(ends[1]);
}

TEST(TerminalLine, PutsTheModesItFoundBack) {
  TerminalSignals signals;
  PseudoTerminal pty;
  termios found{};
  ASSERT_EQ(tcgetattr(pty.slave, &found), 0);
  // Without line mode on at the start, the checks after setRaw would prove nothing.
  ASSERT_NE(found.c_lflag & ICANON, 0u);
  TerminalLine line(signals);
  ASSERT_TRUE(line.openOn(pty.slave, pty.slave));
  line.setRaw();
  termios now{};
  tcgetattr(pty.slave, &now);
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG), 0u);
  line.restoreModes();
  tcgetattr(pty.slave, &now);
  EXPECT_EQ(now.c_lflag, found.c_lflag);
  EXPECT_EQ(now.c_iflag, found.c_iflag);
  // Goes raw a second time, so that restoreModesNow has something to undo as well.
  line.setRaw();
  line.restoreModesNow();
  tcgetattr(pty.slave, &now);
  EXPECT_EQ(now.c_lflag, found.c_lflag);
}

// Nothing reads the master during the write, so the terminal's buffer fills up and the 50 ms run
// out.
TEST(TerminalLine, ATerminalNobodyReadsHoldsUpOnlyTheGrace) {
  TerminalSignals signals;
  PseudoTerminal pty;
  TerminalLine line(signals);
  ASSERT_TRUE(line.openOn(pty.slave, pty.slave));
  // Far more than a pseudo-terminal holds: returns once the grace is over.
  line.sendWithin(std::string(1 << 22, 'x'), 50ms);
  const std::string shown = pty.readAll();
  EXPECT_GT(shown.size(), 0u);
  // 1 << 22 is 4,194,304 bytes; fewer must have arrived, since the rest is given up.
  EXPECT_LT(shown.size(), std::size_t{1} << 22);
}

TEST(TerminalLine, AnEndingSignalStopsTheWritesBeforeAByteGoes) {
  TerminalSignals signals;
  PseudoTerminal pty;
  TerminalLine line(signals);
  ASSERT_TRUE(line.openOn(pty.slave, pty.slave));
  // The handler of signals only notes SIGTERM; the next send finds it and throws ProgramEnd with
  // 128 + 15 = 143.
  raise(SIGTERM);
  try {
    line.send("never");
    ADD_FAILURE() << "the write went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 128 + SIGTERM);
  }
  EXPECT_EQ(pty.readAll(), "");
}

}  // namespace
}  // namespace orario
