#include "terminal/terminal_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "base/failure.h"

namespace orario {
namespace {

TEST(TerminalSignals, EverySignalThatWouldEndTheProgramEndsItWithItsStatus) {
  TerminalSignals signals;
  ASSERT_TRUE(signals.ready());
  for (const int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGPROF,
                      SIGPOLL, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(s);
    raise(s);
    try {
      signals.take();
      ADD_FAILURE() << "no end";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 128 + s);
    }
  }
}

TEST(TerminalSignals, ResizeStopAndContinueAreReportedTogether) {
  TerminalSignals signals;
  EXPECT_FALSE(signals.take().resized);
  raise(SIGWINCH);
  raise(SIGWINCH);
  raise(SIGCONT);
  const TerminalSignals::Taken taken = signals.take();
  EXPECT_TRUE(taken.resized);
  EXPECT_TRUE(taken.continued);
  EXPECT_FALSE(taken.stopped);
  EXPECT_FALSE(signals.take().resized) << "each signal is taken once";
}

TEST(TerminalSignals, HandlersFoundBeforeAreBackAfterwards) {
  struct sigaction before{};
  sigaction(SIGTERM, nullptr, &before);
  { TerminalSignals signals; }
  struct sigaction after{};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// nohup, a background job: a signal the program was started with ignored
// is neither taken nor let through, and stays ignored afterwards.
TEST(TerminalSignals, SignalsIgnoredAtTheStartStayIgnored) {
  for (const int s : {SIGHUP, SIGUSR1, SIGRTMIN, SIGTSTP}) {
    SCOPED_TRACE(s);
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before{};
    ASSERT_EQ(sigaction(s, &ignore, &before), 0);
    {
      TerminalSignals signals;
      struct sigaction during{};
      sigaction(s, nullptr, &during);
      EXPECT_EQ(during.sa_handler, SIG_IGN);
      raise(s);
      const TerminalSignals::Taken taken = signals.take();  // throws for an ending one taken
      EXPECT_FALSE(taken.stopped);
    }
    struct sigaction after{};
    sigaction(s, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
  }
}

// The handlers are set with every signal held back; what the program was
// started with blocked stays blocked.
TEST(TerminalSignals, TheSignalMaskFoundIsKept) {
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigset_t before;
  ASSERT_EQ(sigprocmask(SIG_BLOCK, &blocked, &before), 0);
  {
    TerminalSignals signals;
    sigset_t now;
    sigprocmask(SIG_BLOCK, nullptr, &now);
    EXPECT_EQ(sigismember(&now, SIGUSR2), 1);
    EXPECT_EQ(sigismember(&now, SIGTERM), 0);
    EXPECT_EQ(sigismember(&now, SIGWINCH), 0);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// The fault's handler in a child of its own: it writes the restoring bytes
// to the "terminal" (a pipe here) and dies of the same signal.
TEST(TerminalSignals, FaultPutsTheTerminalBackAndDiesOfItsSignal) {
  for (const int fault : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
    SCOPED_TRACE(fault);
    int terminal[2];
    ASSERT_EQ(pipe(terminal), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(terminal[0]);
      TerminalSignals signals;
      signals.setRestore(terminal[1], nullptr, "first");
      signals.setRestore(terminal[1], nullptr, "\033[?1049l\033[?25h");
      raise(fault);
      _exit(0);  // not reached
    }
    close(terminal[1]);
    std::string written;
    char buffer[256];
    for (ssize_t n; (n = read(terminal[0], buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<std::size_t>(n));
    close(terminal[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), fault);
    EXPECT_EQ(written, "\033[?1049l\033[?25h");
  }
}

}  // namespace
}  // namespace orario
