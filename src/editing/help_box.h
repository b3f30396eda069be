// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screen/text_screen.h"

namespace orario {

// The help box over the grids (layout::help*): a double frame with the
// title, the lines inside it. Rows 2 to 24 at most, so row 25 and the
// course list stay as they are.
void drawHelpBox(TextScreen& screen);

}  // namespace orario
