#include "mouse/mouse.h"

namespace orario {

namespace {

MouseRegisters callDriver(Mouse& mouse, int16 function, int16 bx = 0) {
  MouseRegisters r;
  r.ax = function;
  r.bx = bx;
  mouse.driver.call(r);
  return r;
}

int16 buttonNumber(std::string_view name) {
  if (name == "Sinistro") return 0;
  if (name == "Destro") return 1;
  if (name == "Sinistro-Destro") return 2;
  if (name == "Centro") return 3;
  return 0;
}

}  // namespace

int16 cellFromPixel(int16 pixel) { return static_cast<int16>(pixel / 8 + 1); }

int16 mouseReset(Mouse& mouse) { return callDriver(mouse, mouseFunction::reset).ax; }

void mouseShow(Mouse& mouse) { callDriver(mouse, mouseFunction::showPointer); }

void mouseHide(Mouse& mouse) { callDriver(mouse, mouseFunction::hidePointer); }

void mousePresses(Mouse& mouse, std::string_view buttonName, int16& count, int16& column,
                  int16& row) {
  const MouseRegisters r = callDriver(mouse, mouseFunction::pressCount, buttonNumber(buttonName));
  count = r.bx;
  column = cellFromPixel(r.cx);
  row = cellFromPixel(r.dx);
}

}  // namespace orario
