#pragma once

#include "screen/console_device.h"

namespace orario {

// The pointer worked from the keyboard: the arrows move it a cell, Home and
// End take it to the first and last column, Page Up and Page Down to the
// first and last row; Enter and the space bar press there.
struct KeyboardPointer {
  int column = 41;
  int row = 13;
};

bool movesPointer(const Key& key);
bool pressesAtPointer(const Key& key);

// Moves the pointer for a key that moves it, within 80 columns and `rows` rows.
void movePointer(KeyboardPointer& pointer, const Key& key, int rows);

// Where a reset of the mouse puts the pointer: the middle of the screen.
KeyboardPointer centredPointer(int rows);

}  // namespace orario
