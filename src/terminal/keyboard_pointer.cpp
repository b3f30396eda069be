// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/keyboard_pointer.h"

#include <algorithm>

#include "screen/screen_buffer.h"

namespace orario {

// Works a screen cell, counted from 1, with unmodified keys. A key given to take() goes through
// pointerKey to movePointer, which changes the cell and makes the pointer show; a key that moves
// nothing counts as a press only while the pointer is drawn.
bool movesPointer(const Key& key) {
  if (key.modifier != KeyModifier::none) return false;
  switch (key.name) {
    case KeyName::up: case KeyName::down: case KeyName::left: case KeyName::right:
    case KeyName::home: case KeyName::end: case KeyName::pageUp: case KeyName::pageDown: return true;
    default: return false;
  }
}

bool pressesAtPointer(const Key& key) { return key.is(KeyName::enter) || key.types(U' '); }

void movePointer(CellPosition& pointer, const Key& key, int rows) {
  if (!movesPointer(key)) return;
  switch (key.name) {
    case KeyName::up: --pointer.row; break;
    case KeyName::down: ++pointer.row; break;
    case KeyName::left: --pointer.column; break;
    case KeyName::right: ++pointer.column; break;
    case KeyName::home: pointer.column = 1; break;
    case KeyName::end: pointer.column = screenColumns; break;
    case KeyName::pageUp: pointer.row = 1; break;
    case KeyName::pageDown: pointer.row = rows; break;
    default: break;
  }
  // Up in row 1 gives 0 and is brought back to 1 here. `rows` must be at least 1, as std::clamp
  // needs ordered bounds.
  pointer.column = int16(std::clamp(int(pointer.column), 1, screenColumns));
  pointer.row = int16(std::clamp(int(pointer.row), 1, rows));
}

// With 25 rows, 25 / 2 + 1 is row 13.
CellPosition centredPointer(int rows) { return {int16(rows / 2 + 1), int16(screenColumns / 2 + 1)}; }

KeyboardPointer::KeyUse KeyboardPointer::take(const Key& key, int rows) {
  // Has to come first: takeLeftOver does not look at typingLine_ and would move the pointer.
  if (typingLine_) return KeyUse::none;
  if (takeLeftOver(key, rows)) return KeyUse::moved;
  return pressesAtPointer(key) && drawn_ ? KeyUse::pressed : KeyUse::none;
}

bool KeyboardPointer::pointerKey(const Key& key) const {
  if (!movesPointer(key)) return false;
  const bool page = key.is(KeyName::pageUp) || key.is(KeyName::pageDown);
  const bool across = key.is(KeyName::left) || key.is(KeyName::right);
  // Up, Down, Home and End stay the pointer's even while the turn keys are left.
  return !(turnKeysLeft_ && (page || (across && mouseReports_)));
}

bool KeyboardPointer::takeLeftOver(const Key& key, int rows) {
  if (!pointerKey(key)) return false;
  movePointer(cell_, key, rows);
  drawn_ = true;
  return true;
}

void KeyboardPointer::pressedAt(CellPosition cell) {
  cell_ = cell;
  if (mouseReports_) drawn_ = false;
}

std::optional<CellPosition> KeyboardPointer::drawnCell(int rows, bool mousePointerVisible) const {
  if (!drawn_ || !mousePointerVisible) return std::nullopt;
  // The cell may lie below a screen with fewer rows: row 40 is drawn at 25 when `rows` is 25,
  // while cell_ keeps 40.
  return CellPosition{int16(std::min(int(cell_.row), rows)), cell_.column};
}

}  // namespace orario
