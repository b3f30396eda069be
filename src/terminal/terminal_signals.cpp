#include "terminal/terminal_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include "base/failure.h"

namespace orario {

namespace {

sigset_t consoleSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGWINCH);
  return set;
}

}  // namespace

TerminalSignals::TerminalSignals() {
  for (std::size_t i = 0; i < savedDispositions.size(); ++i) sigaction(savedDispositions[i], nullptr, &previousActions_[i]);
  const sigset_t set = consoleSignals();
  if (sigprocmask(SIG_BLOCK, &set, &previousMask_) != 0) return;
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

TerminalSignals::~TerminalSignals() {
  if (fd_ < 0) return;
  // A signal that came during the way out is dropped: the program is ending
  // anyway, and unblocked it would meet the handlers curses left behind.
  signalfd_siginfo info;
  while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
  }
  close(fd_);
  for (std::size_t i = 0; i < savedDispositions.size(); ++i) sigaction(savedDispositions[i], &previousActions_[i], nullptr);
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool TerminalSignals::take() {
  bool resized = false;
  signalfd_siginfo info;
  while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    const int signal = static_cast<int>(info.ssi_signo);
    if (signal == SIGWINCH) {
      resized = true;
    } else {
      throw ProgramEnd{128 + signal, ""};
    }
  }
  return resized;
}

}  // namespace orario
