#include "mouse/mouse.h"

namespace orario {

namespace {

MouseRegisters callDriver(Mouse& mouse, std::int16_t function, std::int16_t bx = 0) {
  MouseRegisters r;
  r.ax = function;
  r.bx = bx;
  mouse.driver.call(r);
  return r;
}

std::int16_t buttonNumber(std::string_view name) {
  if (name == "Sinistro") return 0;
  if (name == "Destro") return 1;
  if (name == "Sinistro-Destro") return 2;
  if (name == "Centro") return 3;
  return 0;
}

}  // namespace

std::int16_t cellFromPixel(std::int16_t pixel) { return static_cast<std::int16_t>(pixel / 8 + 1); }

std::int16_t mouseReset(Mouse& mouse) { return callDriver(mouse, 0).ax; }

void mouseShow(Mouse& mouse) { callDriver(mouse, 1); }

void mouseHide(Mouse& mouse) { callDriver(mouse, 2); }

void mousePresses(Mouse& mouse, std::string_view buttonName, std::int16_t& count, std::int16_t& column,
                  std::int16_t& row) {
  const MouseRegisters r = callDriver(mouse, 5, buttonNumber(buttonName));
  count = r.bx;
  column = cellFromPixel(r.cx);
  row = cellFromPixel(r.dx);
}

}  // namespace orario
