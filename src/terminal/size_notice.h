#pragma once

#include <string>
#include <vector>

namespace orario {

// What a window too small for the grid shows: "Finestra troppo piccola:
// servono 80 x N" on one line, or over two when the window is narrower than
// the whole text, each cut at the window's width.
std::vector<std::string> sizeNotice(int windowRows, int windowColumns, int neededRows);

}  // namespace orario
