// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orario {

// The colour a course colour (0-31) prints in, as "#rrggbb": the screen's
// colour darkened, its hue kept, until it reads on white paper with a
// contrast of at least 4.5 to 1. A blinking colour (16-31) prints as its
// steady one; a number outside 0-31 prints black.
std::string printColour(int colour);

}  // namespace orario
