// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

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

// The pointer as the console keeps it: its cell, whether it is drawn, and
// whether the keys are a line's. While a line is typed every key is the
// line's; otherwise the pointer keys work the pointer as they come, as a
// mouse moves its own.
class KeyboardPointer {
 public:
  // Drawn from the start only without mouse reports: a terminal with a
  // mouse shows its own pointer, and this one shows once a key moves it.
  explicit KeyboardPointer(bool mouseReports = false, int rows = 25)
      : mouseReports_(mouseReports), cell_(centredPointer(rows)), drawn_(!mouseReports) {}

  enum class KeyUse : std::uint8_t { none, moved, pressed };
  // What a key does here: moves the pointer (which then shows), presses
  // where it shows, or nothing, and then it is a plain key; nothing at all
  // while a line is typed. Enter and the space bar at a pointer nobody can
  // see are plain keys too.
  KeyUse take(const Key& key, int rows);
  // A pointer key left from a typed line moves the pointer now: false for
  // any other key.
  bool takeLeftOver(const Key& key, int rows);
  // A mouse press there: the pointer goes with it, and no longer shows
  // where the terminal has a mouse.
  void pressedAt(CellPosition cell);
  void typingALine(bool line) { typingLine_ = line; }
  // While a box over the grids stands that turns its pages with Page Up,
  // Page Down and the left and right arrows, those are its keys; without
  // mouse reports the arrows stay the pointer's, the one way to reach a
  // cell of the box.
  void leaveTurnKeys(bool leave) { turnKeysLeft_ = leave; }
  // Whether the key works the pointer now.
  bool pointerKey(const Key& key) const;
  bool typingLine() const { return typingLine_; }
  void reset(int rows) { cell_ = centredPointer(rows); }
  CellPosition cell() const { return cell_; }
  // The cell drawn in reverse video, within `rows`: nothing where it does
  // not show or the mouse's pointer is hidden.
  std::optional<CellPosition> drawnCell(int rows, bool mousePointerVisible) const;

 private:
  bool mouseReports_;
  CellPosition cell_;
  bool drawn_;
  bool typingLine_ = false;
  bool turnKeysLeft_ = false;
};

}  // namespace orario
