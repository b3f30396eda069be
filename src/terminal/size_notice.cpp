#include "terminal/size_notice.h"

#include <algorithm>

namespace orario {

std::vector<std::string> sizeNotice(int windowRows, int windowColumns, int neededRows) {
  const std::string first = "Finestra troppo piccola:";
  const std::string needed = "servono 80 x " + std::to_string(neededRows);
  const std::size_t width = static_cast<std::size_t>(std::max(windowColumns, 0));
  if (width >= first.size() + 1 + needed.size()) return {first + " " + needed};
  std::vector<std::string> lines{first.substr(0, width)};
  if (windowRows > 1) lines.push_back(needed.substr(0, width));
  return lines;
}

}  // namespace orario
