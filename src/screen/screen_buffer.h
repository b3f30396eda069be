// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "screen/attribute.h"

namespace orario {

constexpr int screenColumns = 80;
constexpr int maxScreenRows = 50;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = Attribute::make(colour::lightGrey, colour::black);
  bool operator==(const Cell&) const = default;
};

// What the console shows: the cells, the cursor, and a change counter that
// lets a device skip a pass in which nothing was drawn.
struct ScreenBuffer {
  int rows = 25;
  // Written through the non-const at(), or followed by markAllRows().
  std::array<Cell, screenColumns * maxScreenRows> cells{};
  // Bit r - 1: row r was written since the terminal last drew it. Set by
  // every write, taken by the device that draws the cells, which is why
  // a const buffer may clear it.
  mutable std::uint64_t changedRows = ~std::uint64_t{0};
  int cursorRow = 1;     // 1-based
  int cursorColumn = 1;  // 1-based; 81 means "wrap before the next character"
  bool cursorVisible = false;
  std::uint64_t generation = 0;

  Cell& at(int row, int column) {
    changedRows |= std::uint64_t{1} << ((row - 1) & 63);
    return cells[static_cast<std::size_t>((row - 1) * screenColumns + (column - 1))];
  }
  void markAllRows() { changedRows = ~std::uint64_t{0}; }
  const Cell& at(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * screenColumns + (column - 1))];
  }
};

}  // namespace orario
