/*
 * Passes the program's mouse operations on to a MouseDevice, and keeps in PressCounter the press
 * counts and the pointer level that last from one query to the next.
 */
#include "mouse/mouse.h"

#include <cstdint>

namespace orario {

namespace {

MouseButton buttonNamed(std::string_view name) {
  if (name == "Destro") return MouseButton::right;
  if (name == "Centro") return MouseButton::middle;
  return MouseButton::left;  // "Sinistro", and any name not known
}

}  // namespace

int16 mouseReset(Mouse& mouse) { return mouse.device.reset() ? int16(-1) : int16(0); }

void mouseShow(Mouse& mouse) { mouse.device.showPointer(); }

void mouseHide(Mouse& mouse) { mouse.device.hidePointer(); }

void mousePresses(Mouse& mouse, std::string_view buttonName, int16& count, int16& column, int16& row) {
  const ButtonPresses presses = mouse.device.takePresses(buttonNamed(buttonName));
  count = presses.count;
  column = presses.last.column;
  row = presses.last.row;
}

void PressCounter::record(const MousePress& press) {
  if (!installed_) return;
  ButtonPresses& b = presses_[static_cast<int>(press.button)];
  // The count stops at 32,767 instead of overflowing, while the position below still follows the
  // latest press.
  if (b.count < INT16_MAX) ++b.count;
  b.last = press.cell;
}

bool PressCounter::reset() {
  if (!installed_) return false;
  pointerLevel_ = -1;
  for (ButtonPresses& b : presses_) b = ButtonPresses{};
  return true;
}

void PressCounter::show() {
  if (installed_ && pointerLevel_ < 0) ++pointerLevel_;
}

// The level has no lower bound: two hides from 0 give -2, and it takes two shows to come back.
void PressCounter::hide() {
  if (installed_) --pointerLevel_;
}

ButtonPresses PressCounter::take(MouseButton button) {
  if (!installed_) return ButtonPresses{};
  ButtonPresses& b = presses_[static_cast<int>(button)];
  const ButtonPresses taken = b;
  // Only the count starts again. The last cell stays, so a query with no new press still reports
  // the previous one.
  b.count = 0;
  return taken;
}

}  // namespace orario
