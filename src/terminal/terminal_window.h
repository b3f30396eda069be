// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orario {

struct WindowSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const WindowSize&) const = default;
};

// The size of a terminal's window; nothing for a line with no size of its own.
std::optional<WindowSize> windowSizeOf(int fd);

// The window the grid is shown in: its size as last read, and the requests
// to grow it (xterm's "\033[8;rows;columnst"), each size asked once, the
// size the window had at the start asked back when the program leaves.
class TerminalWindow {
 public:
  // Under tmux, whose status line takes a row of the window.
  explicit TerminalWindow(bool insideTmux = false) : insideTmux_(insideTmux) {}

  // The size read anew; a line with no size keeps the last one, or is
  // taken for the classic terminal's 24 x 80 when it never had one.
  void resized(std::optional<WindowSize> size);
  // The size now is the one to ask back at the end.
  void keepAsStart() { start_ = size_; }
  WindowSize size() const { return size_; }
  bool tooSmall(int rows, int columns) const { return size_.columns < columns || size_.rows < rows; }

  // The bytes that ask for room for `rows` x `columns`, never less than the
  // window has; nothing when that size was asked already, so that a window
  // the user keeps small is not fought.
  std::optional<std::string> requestRoom(int rows, int columns);
  // What the window is told at the end: its starting size again, where it
  // was asked to change and has.
  std::string backToStart() const;
  // The same, written ahead for a fault's handler: where a request was
  // sent for another size than the start.
  std::string backToStartAfterFault() const;
  // The notice the window shows while it is too small for `rows`.
  std::vector<std::string> notice(int rows) const;

 private:
  bool insideTmux_;
  WindowSize size_;
  WindowSize start_;
  std::optional<WindowSize> requested_;
};

}  // namespace orario
