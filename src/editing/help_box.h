#pragma once

#include <span>
#include <string_view>

#include "screen/text_screen.h"

namespace orario {

// The lines of the help, in UTF-8: what a press does where, what the
// colours say, the keys. A line that starts in its first column heads a
// group.
std::span<const std::string_view> helpLines();

// The help box over the grids (layout::help*): a double frame with the
// title, the lines inside it. Rows 2 to 24 at most, so row 25 and the
// course list stay as they are.
void drawHelpBox(TextScreen& screen);

}  // namespace orario
