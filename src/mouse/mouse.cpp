// SPDX-License-Identifier: GPL-3.0-or-later
#include "mouse/mouse.h"

#include <cstdint>

namespace orario {

namespace {

// Passes the program's mouse operations on to the console's device, turning a button's Italian
// name into a MouseButton on the way. PressCounter holds the state between queries: record adds
// presses, take hands them over, and without a mouse neither does anything.
MouseButton buttonNamed(std::string_view name) {
  if (name == "Destro") return MouseButton::right;
  if (name == "Centro") return MouseButton::middle;
  return MouseButton::left;  // "Sinistro", and any name not known
}

}  // namespace

int16 mouseReset(Mouse& mouse) { return mouse.device.reset() ? int16(-1) : int16(0); }

void mouseShow(Mouse& mouse) { mouse.device.showPointer(); }

void mouseHide(Mouse& mouse) { mouse.device.hidePointer(); }

Press mousePresses(Mouse& mouse, std::string_view buttonName) {
  return mouse.device.takePresses(buttonNamed(buttonName));
}

void PressCounter::record(const MousePress& press) {
  if (!installed_) return;
  Press& b = presses_[static_cast<int>(press.button)];
  // The count stops at its maximum, but the cell still follows the newest press.
  if (b.count < INT16_MAX) ++b.count;
  b.cell = press.cell;
}

bool PressCounter::reset() {
  if (!installed_) return false;
  pointerLevel_ = -1;
  for (Press& b : presses_) b = Press{};
  return true;
}

void PressCounter::show() {
  if (installed_ && pointerLevel_ < 0) ++pointerLevel_;
}

void PressCounter::hide() {
  // Hides add up: two from level 0 give -2, and two shows must follow.
  if (installed_) --pointerLevel_;
}

Press PressCounter::take(MouseButton button) {
  if (!installed_) return Press{};
  Press& b = presses_[static_cast<int>(button)];
  const Press taken = b;
  // The cell is kept, so a query without new presses still tells the last position.
  b.count = 0;
  return taken;
}

}  // namespace orario
