// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_window.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "terminal/size_notice.h"

namespace orario {

namespace {

// Works out the window's resize requests from three sizes: the last one read, the one at the start
// and the last one asked for. The requests are returned as bytes for the caller to send; only
// windowSizeOf asks the terminal itself.
std::string windowRequest(WindowSize size) {
  return "\033[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

}  // namespace

std::optional<WindowSize> windowSizeOf(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return WindowSize{size.ws_row, size.ws_col};
}

void TerminalWindow::resized(std::optional<WindowSize> size) {
  if (size) {
    size_ = *size;
  } else if (size_.rows == 0) {
    size_ = {24, 80};
  }
}

std::optional<std::string> TerminalWindow::requestRoom(int rows, int columns) {
  // Each side takes the larger value: a 30 x 70 window that needs 25 x 80 asks for 30 x 80.
  const WindowSize wanted{std::max(size_.rows, rows), std::max(size_.columns, columns)};
  if (requested_ == wanted) return std::nullopt;
  requested_ = wanted;
  return windowRequest(wanted);
}

std::string TerminalWindow::backToStart() const {
  return requested_ && size_ != start_ ? windowRequest(start_) : "";
}

std::string TerminalWindow::backToStartAfterFault() const {
  // Goes by the size requested, not size_, which may not have been read again yet.
  return requested_ && *requested_ != start_ ? windowRequest(start_) : "";
}

std::vector<std::string> TerminalWindow::notice(int rows) const {
  return sizeNotice(size_.rows, size_.columns, rows, insideTmux_);
}

}  // namespace orario
