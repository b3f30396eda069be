#pragma once

#include <optional>

#include "screen/console_device.h"

namespace orario {

// Turns what curses reads from the terminal into the program's keys.
// Characters come as their UTF-8 text (Enter "\r", Backspace "\x7f", Esc
// "\x1b"); keys without a character as PC scan codes. An escape sequence
// that curses did not recognise (an unusual key combination) and Alt with a
// key are dropped whole rather than read as Esc, which would end the program.
class TerminalKeyReader {
 public:
  std::optional<Key> character(char32_t character);
  // A curses key code (KEY_UP, KEY_F(1), ...).
  std::optional<Key> keyCode(int code);
  // No more input is waiting: an Esc read last stood alone, it is the key.
  std::optional<Key> inputEnded();

 private:
  enum class State { plain, afterEscape, controlSequence, singleShift };
  State state_ = State::plain;
  int sequenceLength_ = 0;
};

}  // namespace orario
