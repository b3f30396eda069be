#pragma once

#include <signal.h>

#include <array>

namespace orario {

// The signals the terminal console answers, read from a descriptor instead of
// handled asynchronously: SIGTERM, SIGHUP and SIGINT end the program (through
// ProgramEnd, so that the terminal is restored on the way out) and SIGWINCH
// says the window changed size. While it lives they are blocked; destroying
// it puts back the signal mask and the dispositions curses may have changed.
class TerminalSignals {
 public:
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  bool ready() const { return fd_ >= 0; }
  // Polled alongside the terminal in every wait.
  int fd() const { return fd_; }
  // Takes every signal that came. Throws ProgramEnd{128 + signal} for an
  // ending one; returns true when the window size changed.
  bool take();

 private:
  static constexpr std::array<int, 6> savedDispositions = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH};

  sigset_t previousMask_{};
  std::array<struct sigaction, savedDispositions.size()> previousActions_{};
  int fd_ = -1;
};

}  // namespace orario
