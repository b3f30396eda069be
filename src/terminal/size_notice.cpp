// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/size_notice.h"

#include <algorithm>

#include "screen/screen_buffer.h"

namespace orario {

std::vector<std::string> sizeNotice(int windowRows, int windowColumns, int neededRows, bool insideTmux) {
  const std::string first = "Finestra troppo piccola:";
  const std::string needed = "servono 80 x " + std::to_string(neededRows) + " (ora " + std::to_string(windowColumns) +
                             " x " + std::to_string(windowRows) + ")";
  const std::size_t width = static_cast<std::size_t>(std::max(windowColumns, 0));
  std::vector<std::string> lines;
  if (width >= first.size() + 1 + needed.size()) {
    lines.push_back(first + " " + needed);
  } else {
    lines.push_back(first);
    lines.push_back(needed);
  }
  // Only where tmux's status line is the whole of what is missing does
  // giving it up make the window large enough.
  if (insideTmux && windowRows + 1 == neededRows && windowColumns >= screenColumns) {
    lines.emplace_back("tmux: Ctrl-b : set -g status off libera una riga");
  }
  lines.resize(std::min(lines.size(), static_cast<std::size_t>(std::max(windowRows, 1))));
  for (std::string& line : lines) line.resize(std::min(line.size(), width));
  return lines;
}

}  // namespace orario
