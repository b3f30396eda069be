// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "base/cell_position.h"
#include "base/int16.h"
#include "mouse/mouse_press.h"

namespace orario {

// The presses of one button since the previous query, and the cell of the
// last press (of any query before, when none came since): what the main
// loop hands on as one press.
struct Press {
  int16 count = 0;
  CellPosition cell{1, 1};
};

// The mouse as a console has it: the presses as they came, a pointer that
// can be hidden and shown.
class MouseDevice {
 public:
  virtual ~MouseDevice() = default;
  // False when the console has no mouse. The counts start again and the
  // pointer is hidden.
  virtual bool reset() = 0;
  virtual void showPointer() = 0;
  virtual void hidePointer() = 0;
  // The button's presses since its previous query; its count starts again.
  virtual Press takePresses(MouseButton button) = 0;
};

// The program's four mouse operations, over the console's mouse.
struct Mouse {
  MouseDevice& device;
};

// 0 when the console has no mouse, non-zero when it has one.
int16 mouseReset(Mouse& mouse);
void mouseShow(Mouse& mouse);
void mouseHide(Mouse& mouse);
// Presses of the named button ("Sinistro", "Destro", "Centro"; any other
// name is the left one) since the previous query, and the 1-based cell of
// the last one.
Press mousePresses(Mouse& mouse, std::string_view buttonName);

// What a console keeps of its mouse between two queries: the presses of
// each button and the pointer's show and hide count. Without a mouse it
// counts nothing.
class PressCounter {
 public:
  explicit PressCounter(bool installed) : installed_(installed) {}

  bool installed() const { return installed_; }
  void record(const MousePress& press);
  // The counts cleared and the pointer hidden; false without a mouse.
  bool reset();
  void show();
  void hide();
  Press take(MouseButton button);
  bool pointerVisible() const { return installed_ && pointerLevel_ == 0; }

 private:
  static constexpr int buttonCount = 3;

  bool installed_;
  // Shown at 0: a hide needs a show to undo it, and a show on a shown
  // pointer does nothing.
  int pointerLevel_ = -1;
  Press presses_[buttonCount];
};

}  // namespace orario
