#include "mouse/mouse_driver.h"

#include <algorithm>

namespace orario {

namespace {
int16 pixelOf(int cell) {
  // Cells are 1-based; a pixel column or row counts 8 per cell from 0.
  return static_cast<int16>(std::clamp(cell - 1, 0, 4095) * 8);
}
}  // namespace

void EmulatedMouseDriver::recordPress(int button, int column, int row) {
  if (!installed_ || button < 0 || button >= buttonCount) return;
  ButtonPresses& b = presses_[static_cast<std::size_t>(button)];
  if (b.count < INT16_MAX) ++b.count;
  b.x = pixelOf(column);
  b.y = pixelOf(row);
}

void EmulatedMouseDriver::call(MouseRegisters& r) {
  if (!installed_) return;  // nobody answers: every register stays as it was
  switch (r.ax) {
    case mouseFunction::reset:  // pointer hidden, counters cleared; ax = -1 says "installed"
      pointerLevel_ = -1;
      presses_ = {};
      r.ax = -1;
      r.bx = buttonCount;
      break;
    case mouseFunction::showPointer:
      if (pointerLevel_ < 0) ++pointerLevel_;
      break;
    case mouseFunction::hidePointer:
      --pointerLevel_;
      break;
    case mouseFunction::pressCount: {
      if (r.bx < 0 || r.bx >= buttonCount) {
        r.ax = 0;
        r.bx = r.cx = r.dx = 0;
        break;
      }
      ButtonPresses& b = presses_[static_cast<std::size_t>(r.bx)];
      r.ax = 0;  // button state: the program never uses it
      r.bx = b.count;
      r.cx = b.x;
      r.dx = b.y;
      b.count = 0;
      break;
    }
    default:
      break;
  }
}

}  // namespace orario
