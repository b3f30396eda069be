#pragma once

#include <array>

#include "screen/screen_buffer.h"
#include "screen/text_screen.h"

namespace orario {

// The 80 cells of a screen row, characters and attributes.
using RowCells = std::array<Cell, screenColumns>;

// The row as the screen shows it.
RowCells readRowCells(const TextScreen& screen, int row);

// The row written back cell by cell in the colours each had; the screen's
// current colours are left as they were.
void writeRowCells(TextScreen& screen, int row, const RowCells& cells);

}  // namespace orario
