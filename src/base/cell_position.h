// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/int16.h"

namespace orario {

// One cell of the screen, 1-based: row 1 at the top, column 1 at the left.
struct CellPosition {
  int16 row = 0;
  int16 column = 0;
  bool operator==(const CellPosition&) const = default;
};

}  // namespace orario
