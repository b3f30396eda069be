#include "terminal/keyboard_pointer.h"

#include <algorithm>

#include "screen/screen_buffer.h"

namespace orario {

namespace {
using namespace scanCode;
}  // namespace

bool movesPointer(const Key& key) {
  switch (key.scan) {
    case up: case down: case left: case right: case home: case end: case pageUp: case pageDown: return true;
    default: return false;
  }
}

bool pressesAtPointer(const Key& key) { return key.scan == 0 && (key.text == "\r" || key.text == " "); }

void movePointer(KeyboardPointer& pointer, const Key& key, int rows) {
  switch (key.scan) {
    case up: --pointer.row; break;
    case down: ++pointer.row; break;
    case left: --pointer.column; break;
    case right: ++pointer.column; break;
    case home: pointer.column = 1; break;
    case end: pointer.column = screenColumns; break;
    case pageUp: pointer.row = 1; break;
    case pageDown: pointer.row = rows; break;
    default: break;
  }
  pointer.column = std::clamp(pointer.column, 1, screenColumns);
  pointer.row = std::clamp(pointer.row, 1, rows);
}

KeyboardPointer centredPointer(int rows) { return {screenColumns / 2 + 1, rows / 2 + 1}; }

}  // namespace orario
