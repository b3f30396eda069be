// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/failure.h"

namespace orario {
namespace {

// The status take() ends the program with; 0 when it does not end it.
int endStatus(TerminalSignals& signals) {
  try {
    signals.take();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

TEST(TerminalSignals, EverySignalThatWouldEndTheProgramEndsItWithItsStatus) {
  TerminalSignals signals;
  ASSERT_TRUE(signals.ready());
  for (const int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGPROF,
                      SIGPOLL, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(s);
    raise(s);
    EXPECT_EQ(endStatus(signals), 128 + s);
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

// An ending signal is not restarted over: a write that waits for ever (to
// a pipe whose reader stopped, a FIFO or a terminal nobody reads) gives up
// for it. Should it be restarted, the helper thread ends the wait after a
// while by reading, and the test fails.
TEST(TerminalSignals, AnEndingSignalInterruptsACallThatWaits) {
  TerminalSignals signals;
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::string block(4096, 'x');
  while (write(ends[1], block.data(), block.size()) > 0) {
  }
  ASSERT_EQ(fcntl(ends[1], F_SETFL, 0), 0);
  const pthread_t waiting = pthread_self();
  std::atomic<bool> interrupted{false};
  std::thread sender([&] {
    for (int i = 0; i < 200 && !interrupted.load(); ++i) {
      pthread_kill(waiting, SIGTERM);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    char room[65536];
    while (!interrupted.load() && read(ends[0], room, sizeof room) > 0) {
    }
  });
  const ssize_t n = write(ends[1], block.data(), block.size());
  const int error = errno;
  interrupted.store(true);
  sender.join();
  close(ends[0]);
  close(ends[1]);
  EXPECT_EQ(n, -1) << "the write went on after SIGTERM";
  EXPECT_EQ(error, EINTR);
  EXPECT_EQ(signals.endingSignal(), SIGTERM);
  EXPECT_EQ(endStatus(signals), 128 + SIGTERM);
}

TEST(TerminalSignals, AFaultSignalCountsAsSentOnlyWhenAnotherProcessSentIt) {
  const pid_t self = 1000;
  struct Case {
    const char* name;
    int code;
    pid_t sender;
    bool another;
  };
  const Case cases[] = {
      {"kill from another", SI_USER, 2000, true},
      {"sigqueue from another", SI_QUEUE, 2000, true},
      {"tgkill from another", SI_TKILL, 2000, true},
      {"kill from itself", SI_USER, self, false},
      {"raise or abort in itself", SI_TKILL, self, false},
      {"a bad address", SEGV_MAPERR, 0, false},
      {"a division by zero", FPE_INTDIV, 0, false},
      {"from the kernel", SI_KERNEL, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    siginfo_t info{};
    info.si_code = c.code;
    info.si_pid = c.sender;
    EXPECT_EQ(faultSentByAnother(info, self), c.another);
  }
}

// The fault's handler in a child of its own: it writes the restoring bytes
// to the "terminal" (a pipe here) and dies of the same signal. A real fault,
// and the program's own raise or abort, are faults.
TEST(TerminalSignals, FaultPutsTheTerminalBackAndDiesOfItsSignal) {
  struct Case {
    int fault;
    void (*cause)(int);
  };
  const auto readForbiddenPage = [](int) {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return;
    [[maybe_unused]] const char byte = *static_cast<volatile const char*>(page);
  };
  const auto raiseIt = [](int fault) { raise(fault); };
  const auto killItself = [](int fault) { kill(getpid(), fault); };
  for (const Case c : {Case{SIGSEGV, readForbiddenPage}, Case{SIGSEGV, raiseIt}, Case{SIGABRT, raiseIt},
                       Case{SIGABRT, [](int) { std::abort(); }}, Case{SIGFPE, raiseIt}, Case{SIGBUS, killItself},
                       Case{SIGILL, raiseIt}}) {
    const int fault = c.fault;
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
      c.cause(fault);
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
