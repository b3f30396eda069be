// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/cell_position.h"
#include "base/int16.h"

namespace orario {

enum class MouseButton : std::uint8_t { left, middle, right };

// A mouse button going down at a cell: what a console hands over for each
// press, as it comes.
struct MousePress {
  MouseButton button = MouseButton::left;
  CellPosition cell{1, 1};

  MousePress() = default;
  MousePress(MouseButton pressed, CellPosition at) : button(pressed), cell(at) {}
  // From a terminal's report, whose numbers may run past 16 bits: kept
  // within them, so that a cell far off the screen stays off it.
  MousePress(MouseButton pressed, int column, int row)
      : button(pressed), cell{int16(std::clamp(row, 0, 32767)), int16(std::clamp(column, 0, 32767))} {}
  bool operator==(const MousePress&) const = default;
};

}  // namespace orario
