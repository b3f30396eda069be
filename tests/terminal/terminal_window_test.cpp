// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size and the requests that grow it and give it back.

#include "terminal/terminal_window.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace orario {
namespace {

// With no size read yet, nullopt yields 24 rows by 80 columns; after a real reading it leaves that
// reading in place.
TEST(TerminalWindow, SizeIsTheLastReadOrTheClassicTerminalsForALineWithoutOne) {
  TerminalWindow window;
  window.resized(std::nullopt);
  EXPECT_EQ(window.size(), (WindowSize{24, 80}));
  window.resized(WindowSize{30, 100});
  window.resized(std::nullopt);
  EXPECT_EQ(window.size(), (WindowSize{30, 100})) << "a size read once stays";
  // At 30 x 100, 25 rows by 80 columns fit. The next two fail on one dimension each, 50 rows on
  // height and 101 columns on width, so either alone makes the window too small.
  EXPECT_FALSE(window.tooSmall(25, 80));
  EXPECT_TRUE(window.tooSmall(50, 80));
  EXPECT_TRUE(window.tooSmall(25, 101));
}

TEST(TerminalWindow, AsksEachSizeOnceNeverLessThanItHasAndBackAtTheEnd) {
  TerminalWindow window;
  window.resized(WindowSize{20, 100});
  window.keepAsStart();
  EXPECT_EQ(window.backToStart(), "") << "nothing asked, nothing given back";
  // Each dimension is the larger of the current and the needed one: 25 rows over 20, but 100
  // columns kept over 80, so asking for height never narrows the window.
  EXPECT_EQ(window.requestRoom(25, 80), "\033[8;25;100t");
  EXPECT_EQ(window.requestRoom(25, 80), std::nullopt) << "a window the user keeps small is not fought";
  EXPECT_EQ(window.backToStartAfterFault(), "\033[8;20;100t");
  // The fault path gives the size back without waiting for a resize to be reported, while this one
  // compares the last size read, still 20 x 100, with the start.
  EXPECT_EQ(window.backToStart(), "") << "the window kept its size";
  window.resized(WindowSize{25, 100});
  EXPECT_EQ(window.backToStart(), "\033[8;20;100t");
  EXPECT_EQ(window.requestRoom(50, 80), "\033[8;50;100t") << "another size is asked";
}

TEST(TerminalWindow, AskedForTheSizeItStartedWithNothingIsGivenBack) {
  TerminalWindow window;
  window.resized(WindowSize{24, 80});
  window.keepAsStart();
  // Shrinking after the start was kept makes the request equal the starting 24 x 80, so even the
  // fault path has nothing to undo.
  window.resized(WindowSize{20, 70});
  EXPECT_EQ(window.requestRoom(24, 80), "\033[8;24;80t");
  EXPECT_EQ(window.backToStartAfterFault(), "");
}

TEST(TerminalWindow, NoticeSaysTheSizeAndInsideTmuxItsRow) {
  TerminalWindow plain;
  plain.resized(WindowSize{24, 80});
  EXPECT_EQ(plain.notice(25), (std::vector<std::string>{"Finestra troppo piccola: servono 80 x 25 (ora 80 x 24)"}));
  TerminalWindow tmux(true);
  tmux.resized(WindowSize{24, 80});
  EXPECT_EQ(tmux.notice(25), (std::vector<std::string>{"Finestra troppo piccola: servono 80 x 25 (ora 80 x 24)",
                                                       "tmux: Ctrl-b : set -g status off libera una riga"}));
}

TEST(TerminalWindow, SizeOfATerminalAndOfWhatIsNone) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 33;
  size.ws_col = 91;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  EXPECT_EQ(windowSizeOf(slave), (WindowSize{33, 91}));
  // Zero rows are enough to count as no size, although the 91 columns are still set.
  size.ws_row = 0;
  ioctl(slave, TIOCSWINSZ, &size);
  EXPECT_EQ(windowSizeOf(slave), std::nullopt) << "a line with no size of its own";
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  EXPECT_EQ(windowSizeOf(pipeEnds[1]), std::nullopt);
  for (const int fd : {master, slave, pipeEnds[0], pipeEnds[1]}) close(fd);
}

}  // namespace
}  // namespace orario
