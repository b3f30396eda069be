#pragma once

#include <array>
#include <cstdint>

namespace orario {

// The record exchanged with the mouse driver on every call.
struct MouseRegisters {
  std::int16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, flags = 0;
};

// The mouse driver's call interface: function number in ax, results in the
// same record. Positions are virtual pixels, 8 per text cell, from 0.
class MouseDriver {
 public:
  virtual ~MouseDriver() = default;
  virtual void call(MouseRegisters& registers) = 0;
};

// A driver kept in memory: the consoles feed it the presses they receive, in
// text cells, and it answers the four functions the program uses (0 reset,
// 1 show, 2 hide, 5 presses since the last query) as the real one does.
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
    std::int16_t count = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
  };

  bool installed_;
  int pointerLevel_ = -1;  // the driver's show/hide counter: shown at 0
  std::array<ButtonPresses, buttonCount> presses_{};
};

}  // namespace orario
