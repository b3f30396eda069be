#pragma once

#include <string_view>

#include "base/int16.h"
#include "mouse/mouse_driver.h"

namespace orario {

// The program's four mouse operations, over whichever driver the console has.
struct Mouse {
  MouseDriver& driver;
};

// 0 when no mouse driver answers, non-zero when one is installed.
int16 mouseReset(Mouse& mouse);
void mouseShow(Mouse& mouse);
void mouseHide(Mouse& mouse);
// Presses of the named button ("Sinistro", "Destro", "Sinistro-Destro",
// "Centro"; any other name is the left one) since the previous query, and the
// 1-based text cell of the last one. All three are written on every call.
void mousePresses(Mouse& mouse, std::string_view buttonName, int16& count, int16& column,
                  int16& row);

// Pixel to text cell: the 16-bit value divided by 8, remainder dropped, plus 1.
int16 cellFromPixel(int16 pixel);

}  // namespace orario
