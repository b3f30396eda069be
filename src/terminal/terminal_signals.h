// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>
#include <vector>

namespace orario {

// Whether a fault's signal (SIGSEGV, SIGABRT, ...) was sent by another
// process, with kill, sigqueue or tgkill, rather than raised by a fault of
// this one (or by its own abort).
bool faultSentByAnother(const siginfo_t& info, pid_t self);

// What the program does with signals while it has the terminal. A resize,
// a stop and a continue, and every signal whose default is to end the
// program, are written to a pipe that the console's one wait watches, and
// acted on there: an ending one unwinds as ProgramEnd{128 + signal}, so
// that the unsaved work is kept, the terminal is put back and the program's
// own ending runs. An ending signal is never restarted over: a call that
// could wait (a write to a terminal nobody reads) gives up for it, and
// endingSignal() says that the program is on its way out.
// The signals of a fault (SIGSEGV, SIGABRT, ...) cannot wait: their handler
// puts the terminal back at once, with async-signal-safe calls only, and
// raises the signal again with its default action, so that a core is still
// dumped. The same signal sent by another process is no fault, and ends the
// program as SIGTERM does.
// Destroying it puts back the handlers that were there.
class TerminalSignals {
 public:
  struct Taken {
    bool resized = false;
    bool stopped = false;    // a stop was asked for (SIGTSTP)
    bool continued = false;  // the program runs again after a stop (SIGCONT)

    bool any() const { return resized || stopped || continued; }
    Taken& operator|=(const Taken& other) {
      resized = resized || other.resized;
      stopped = stopped || other.stopped;
      continued = continued || other.continued;
      return *this;
    }
  };

  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  bool ready() const { return readEnd_ >= 0; }
  // Readable when a signal has come: watched by the wait.
  int fd() const { return readEnd_; }

  // What a fault's handler writes to the terminal and the line settings it
  // puts back; kept up to date by the console while it has the terminal.
  void setRestore(int terminalFd, const termios* settings, std::string_view bytes);

  // Every signal that came since the last call. Throws ProgramEnd{128 +
  // signal} for an ending one.
  Taken take();

  // The first ending signal that came, or 0 while none has.
  int endingSignal() const;

  // Stops the program as SIGTSTP's default would; returns once it is
  // continued. The caller has put the terminal back first.
  void stopNow();

  // The signals that end the program by default and are handled here.
  static std::vector<int> endingSignals();
  static std::vector<int> faultSignals();

 private:
  // What the handlers need, read through one pointer: the handlers have no
  // other way to reach this object. Two copies, so that an update never
  // changes the one a handler may be reading.
  struct Route {
    int pipeWrite = -1;
    int terminalFd = -1;
    bool restoreSettings = false;
    termios settings{};
    std::array<char, 1024> bytes{};
    std::size_t length = 0;
  };
  static std::atomic<const Route*>& activeRoute();
  static std::atomic<int>& firstEnding();
  static void onSignal(int signal);
  static void onEnding(int signal);
  static void onFault(int signal, siginfo_t* info, void* context);

  void install(int signal, const struct sigaction& action, bool keepIgnored);

  std::array<Route, 2> routes_{};
  std::size_t current_ = 0;
  int readEnd_ = -1;
  int writeEnd_ = -1;
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
};

}  // namespace orario
