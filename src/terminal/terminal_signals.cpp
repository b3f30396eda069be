// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/failure.h"

namespace orario {

namespace {

// A pipe just made has no other flags to keep.
void closeOnExecAndNonBlocking(int fd) {
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  fcntl(fd, F_SETFL, O_NONBLOCK);
}

bool isAmong(const std::vector<int>& signals, int signal) {
  return std::find(signals.begin(), signals.end(), signal) != signals.end();
}

// In the pipe a fault's signal is one that another process sent.
bool isEnding(int signal) {
  return isAmong(TerminalSignals::endingSignals(), signal) || isAmong(TerminalSignals::faultSignals(), signal);
}

// Each handler runs with every other signal held back.
struct sigaction handlerAction(void (*handler)(int), int flags) {
  struct sigaction action{};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigfillset(&action.sa_mask);
  return action;
}

}  // namespace

bool faultSentByAnother(const siginfo_t& info, pid_t self) {
  bool sent = info.si_code == SI_USER || info.si_code == SI_QUEUE;
#ifdef SI_TKILL
  sent = sent || info.si_code == SI_TKILL;
#endif
  return sent && info.si_pid != self;
}

std::vector<int> TerminalSignals::endingSignals() {
  std::vector<int> signals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU};
#ifdef SIGVTALRM
  signals.push_back(SIGVTALRM);
#endif
#ifdef SIGPROF
  signals.push_back(SIGPROF);
#endif
#ifdef SIGPOLL
  signals.push_back(SIGPOLL);
#elif defined(SIGIO)
  signals.push_back(SIGIO);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGLOST
  signals.push_back(SIGLOST);
#endif
#ifdef SIGEMT
  signals.push_back(SIGEMT);
#endif
#ifdef SIGRTMIN
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
#endif
  // SIGXFSZ is not among them: the program ignores it, so that a file too
  // large fails its write instead of ending the run.
  std::sort(signals.begin(), signals.end());
  signals.erase(std::unique(signals.begin(), signals.end()), signals.end());
  return signals;
}

std::vector<int> TerminalSignals::faultSignals() {
  return {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
}

// The one pointer the handlers read: a signal handler receives nothing but
// the signal's number, so what it needs (the pipe, the terminal and how to
// put it back) must be reachable from a fixed place. It is set only while a
// TerminalSignals lives and points into that object.
std::atomic<const TerminalSignals::Route*>& TerminalSignals::activeRoute() {
  static std::atomic<const Route*> route{nullptr};
  static_assert(std::atomic<const Route*>::is_always_lock_free);
  return route;
}

// Set by the first ending signal, and kept: from then on the program is
// leaving, whatever it was doing.
std::atomic<int>& TerminalSignals::firstEnding() {
  static std::atomic<int> signal{0};
  static_assert(std::atomic<int>::is_always_lock_free);
  return signal;
}

void TerminalSignals::onSignal(int signal) {
  const int savedErrno = errno;
  if (const Route* route = activeRoute().load()) {
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(route->pipeWrite, &number, 1);
  }
  errno = savedErrno;
}

void TerminalSignals::onEnding(int signal) {
  int none = 0;
  firstEnding().compare_exchange_strong(none, signal);
  onSignal(signal);
}

void TerminalSignals::onFault(int signal, siginfo_t* info, void*) {
  if (info != nullptr && faultSentByAnother(*info, getpid())) {
    onEnding(signal);
    return;
  }
  // Only async-signal-safe calls: the program may be anywhere, in the middle
  // of an allocation or of a write to the terminal.
  if (const Route* route = activeRoute().exchange(nullptr)) {
    std::size_t sent = 0;
    while (sent < route->length) {
      const ssize_t n = write(route->terminalFd, route->bytes.data() + sent, route->length - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    if (route->restoreSettings) tcsetattr(route->terminalFd, TCSANOW, &route->settings);
  }
  // The handler does not hold its own signal back: with the default action
  // set again, this raise takes it at once.
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

TerminalSignals::TerminalSignals() {
  int ends[2];
  if (pipe(ends) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  closeOnExecAndNonBlocking(readEnd_);
  closeOnExecAndNonBlocking(writeEnd_);
  routes_[0].pipeWrite = routes_[1].pipeWrite = writeEnd_;
  firstEnding().store(0);
  activeRoute().store(&routes_[current_]);
  // Each handler is set in the one call that reads the one before. While
  // they are set every signal waits, so that one the program was started
  // with ignored (nohup, a background job) is never taken: setting it back
  // to ignored drops it, were it already waiting.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  const bool blocked = sigprocmask(SIG_SETMASK, &all, &before) == 0;
  // An ending signal is not restarted over: what waits gives up for it.
  for (const int s : endingSignals()) install(s, handlerAction(onEnding, 0), true);
  install(SIGWINCH, handlerAction(onSignal, SA_RESTART), false);
  install(SIGTSTP, handlerAction(onSignal, SA_RESTART), true);
  install(SIGCONT, handlerAction(onSignal, SA_RESTART), false);
  for (const int s : faultSignals()) {
    struct sigaction fault = handlerAction(nullptr, SA_SIGINFO | SA_NODEFER);
    fault.sa_sigaction = onFault;
    // A fault's own signal stays open, so that raising it again takes the
    // default action at once.
    sigdelset(&fault.sa_mask, s);
    install(s, fault, false);
  }
  if (blocked) sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalSignals::install(int signal, const struct sigaction& action, bool keepIgnored) {
  struct sigaction previous{};
  if (sigaction(signal, &action, &previous) != 0) return;
  if (keepIgnored && previous.sa_handler == SIG_IGN) {
    sigaction(signal, &previous, nullptr);
    return;
  }
  saved_.push_back({signal, previous});
}

TerminalSignals::~TerminalSignals() {
  for (const Saved& s : saved_) sigaction(s.signal, &s.action, nullptr);
  activeRoute().store(nullptr);
  if (readEnd_ >= 0) close(readEnd_);
  if (writeEnd_ >= 0) close(writeEnd_);
}

void TerminalSignals::setRestore(int terminalFd, const termios* settings, std::string_view bytes) {
  Route& next = routes_[1 - current_];
  next.terminalFd = terminalFd;
  next.restoreSettings = settings != nullptr;
  if (settings) next.settings = *settings;
  next.length = std::min(bytes.size(), next.bytes.size());
  std::memcpy(next.bytes.data(), bytes.data(), next.length);
  current_ = 1 - current_;
  activeRoute().store(&routes_[current_]);
}

TerminalSignals::Taken TerminalSignals::take() {
  Taken taken;
  unsigned char numbers[64];
  for (;;) {
    const ssize_t n = read(readEnd_, numbers, sizeof numbers);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      const int signal = numbers[i];
      if (signal == SIGWINCH) {
        taken.resized = true;
      } else if (signal == SIGTSTP) {
        taken.stopped = true;
      } else if (signal == SIGCONT) {
        taken.continued = true;
      } else if (isEnding(signal)) {
        throw ProgramEnd{128 + signal, ""};
      }
    }
  }
  // One that found the pipe full.
  if (const int signal = endingSignal()) throw ProgramEnd{128 + signal, ""};
  return taken;
}

int TerminalSignals::endingSignal() const { return firstEnding().load(); }

void TerminalSignals::stopNow() {
  struct sigaction ours{};
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  if (sigaction(SIGTSTP, &standard, &ours) != 0) return;
  raise(SIGTSTP);  // the program stops here until it is continued
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace orario
