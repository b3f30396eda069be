// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/failure.h"
#include "terminal/terminal_setup.h"

namespace orario {

TerminalLine::~TerminalLine() {
  if (ownWriter_) close(writer_);
  if (ownFd_) close(in_);
}

bool TerminalLine::open() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (!openOn(STDIN_FILENO, STDOUT_FILENO)) return false;
    interactive_ = true;
    return true;
  }
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  in_ = fd;  // closed at the end, whatever comes
  ownFd_ = true;
  return openOn(fd, fd);
}

bool TerminalLine::openOn(int in, int out) {
  in_ = in;
  out_ = out;
  if (tcgetattr(in_, &found_) != 0) return false;
  openWriter();
  return true;
}

void TerminalLine::openWriter() {
  writer_ = out_;
  const char* name = ttyname(out_);
  if (name == nullptr) return;
  const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  // The same terminal, not whatever has that name now.
  struct stat opened{};
  struct stat terminal{};
  if (fstat(fd, &opened) != 0 || fstat(out_, &terminal) != 0 || opened.st_rdev != terminal.st_rdev) {
    close(fd);
    return;
  }
  writer_ = fd;
  ownWriter_ = true;
}

void TerminalLine::setRaw() const {
  const termios raw = rawSettings(found_);
  tcsetattr(in_, TCSADRAIN, &raw);
}

void TerminalLine::restoreModes() const {
  // Not for ever once an ending signal has come.
  while (tcsetattr(in_, TCSADRAIN, &found_) != 0 && errno == EINTR) leaveIfSignalled();
}

void TerminalLine::dropUnsent() const { tcflush(out_, TCOFLUSH); }

void TerminalLine::restoreModesNow() const { tcsetattr(in_, TCSANOW, &found_); }

void TerminalLine::send(std::string_view bytes) {
  while (!bytes.empty()) {
    leaveIfSignalled();
    const ssize_t n = write(writer_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      waitUntilWritable();
    } else if (n == 0 || errno != EINTR) {
      return;  // a terminal that is gone gets nothing more; the next wait sees it
    }
  }
}

void TerminalLine::leaveIfSignalled() const {
  if (const int signal = signals_.endingSignal()) throw ProgramEnd{128 + signal, ""};
}

void TerminalLine::waitUntilWritable() {
  // Woken by the signal pipe too: take() throws for an ending signal, and
  // keeps the others for the next wait.
  pollfd watched[2] = {{writer_, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
  if (poll(watched, 2, -1) > 0 && watched[1].revents != 0) held_ |= signals_.take();
}

void TerminalLine::sendWithin(std::string_view bytes, std::chrono::milliseconds grace) const {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + grace;
  while (!bytes.empty()) {
    // Asked first, so that a terminal written through the output does not block either.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd watched{writer_, POLLOUT, 0};
    const int ready = poll(&watched, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (watched.revents & POLLOUT) == 0) return;
    const ssize_t n = write(writer_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      return;
    }
  }
}

TerminalSignals::Taken TerminalLine::takeHeld() {
  const TerminalSignals::Taken taken = held_;
  held_ = {};
  return taken;
}

ssize_t TerminalLine::read(char* bytes, std::size_t size) const { return ::read(in_, bytes, size); }

}  // namespace orario
