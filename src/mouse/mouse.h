#pragma once

#include <cstdint>
#include <string_view>

#include "mouse/mouse_driver.h"

namespace orario {

// The program's four mouse operations, over whichever driver the console has.
struct Mouse {
  MouseDriver& driver;
};

// 0 when no mouse driver answers, non-zero when one is installed.
std::int16_t mouseReset(Mouse& mouse);
void mouseShow(Mouse& mouse);
void mouseHide(Mouse& mouse);
// Presses of the named button ("Sinistro", "Destro", "Sinistro-Destro",
// "Centro"; any other name is the left one) since the previous query, and the
// 1-based text cell of the last one. All three are written on every call.
void mousePresses(Mouse& mouse, std::string_view buttonName, std::int16_t& count, std::int16_t& column,
                  std::int16_t& row);

// Pixel to text cell: the 16-bit value divided by 8, remainder dropped, plus 1.
std::int16_t cellFromPixel(std::int16_t pixel);

}  // namespace orario
