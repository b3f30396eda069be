#pragma once

#include <array>

#include "base/int16.h"

namespace orario {

// The record exchanged with the mouse driver on every call.
struct MouseRegisters {
  int16 ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, flags = 0;
};

// The driver functions the program calls, by their number in ax.
namespace mouseFunction {
constexpr int16 reset = 0;        // ax = -1 and bx = buttons when installed
constexpr int16 showPointer = 1;
constexpr int16 hidePointer = 2;
constexpr int16 pressCount = 5;   // bx = button in; bx = presses, cx, dx = last position out
}  // namespace mouseFunction

// The mouse driver's call interface: function number in ax, results in the
// same record. Positions are virtual pixels, 8 per text cell, from 0.
class MouseDriver {
 public:
  virtual ~MouseDriver() = default;
  virtual void call(MouseRegisters& registers) = 0;
};

// A driver kept in memory: the consoles feed it the presses they receive, in
// text cells, and it answers the four functions the program uses (reset,
// show, hide, presses since the last query) as the real one does.
class EmulatedMouseDriver final : public MouseDriver {
 public:
  static constexpr int buttonCount = 3;

  explicit EmulatedMouseDriver(bool installed) : installed_(installed) {}

  // A press of button 0 (left), 1 (right) or 2 (middle) at a 1-based cell.
  void recordPress(int button, int column, int row);
  void call(MouseRegisters& registers) override;

  bool installed() const { return installed_; }
  bool pointerVisible() const { return installed_ && pointerLevel_ == 0; }

 private:
  struct ButtonPresses {
    int16 count = 0;
    int16 x = 0;
    int16 y = 0;
  };

  bool installed_;
  int pointerLevel_ = -1;  // the driver's show/hide counter: shown at 0
  std::array<ButtonPresses, buttonCount> presses_{};
};

}  // namespace orario
