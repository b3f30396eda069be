#pragma once

#include "base/cell_position.h"
#include "screen/key.h"

namespace orario {

// The pointer worked from the keyboard, a cell of the screen: the arrows
// move it a cell, Home and End take it to the first and last column, Page
// Up and Page Down to the first and last row; Enter and the space bar press
// there.
bool movesPointer(const Key& key);
bool pressesAtPointer(const Key& key);

// Moves the pointer for a key that moves it, within 80 columns and `rows` rows.
void movePointer(CellPosition& pointer, const Key& key, int rows);

// Where a reset of the mouse puts the pointer: the middle of the screen.
CellPosition centredPointer(int rows);

}  // namespace orario
