#pragma once

#include "editing/edit_mode.h"
#include "screen/text_screen.h"

namespace orario {

// The mode's label centred in 16 characters, yellow on blue, at row 25 column 1
// (row 25 also on a 50-row console).
void drawStatusLine(TextScreen& screen, EditMode mode);

}  // namespace orario
