#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>
#include <vector>

namespace orario {

// What the program does with signals while it has the terminal. A resize,
// a stop and a continue, and every signal whose default is to end the
// program, are written to a pipe that the console's one wait watches, and
// acted on there: an ending one unwinds as ProgramEnd{128 + signal}, so
// that the terminal is put back and the program's own ending runs. The
// signals of a fault (SIGSEGV, SIGABRT, ...) cannot wait: their handler puts
// the terminal back at once, with async-signal-safe calls only, and raises
// the signal again with its default action, so that a core is still dumped.
// Destroying it puts back the handlers that were there.
class TerminalSignals {
 public:
  struct Taken {
    bool resized = false;
    bool stopped = false;    // a stop was asked for (SIGTSTP)
    bool continued = false;  // the program runs again after a stop (SIGCONT)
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
  static void onSignal(int signal);
  static void onFault(int signal);

  void install(int signal, void (*handler)(int), int flags, bool keepIgnored);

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
