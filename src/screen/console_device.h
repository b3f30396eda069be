#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mouse/mouse.h"
#include "screen/screen_buffer.h"

namespace orario {

// The PC scan codes of the keys without a character; F2 ... F10 follow F1.
namespace scanCode {
constexpr std::uint8_t up = 0x48, down = 0x50, left = 0x4B, right = 0x4D, home = 0x47, end = 0x4F, pageUp = 0x49,
                       pageDown = 0x51, insert = 0x52, deleteKey = 0x53, centre = 0x4C, f1 = 0x3B, f5 = 0x3F,
                       f6 = 0x40, f11 = 0x85, f12 = 0x86, backTab = 0x0F;
}  // namespace scanCode

// One key from the keyboard.
struct Key {
  std::string text;        // the bytes as typed, in the locale's encoding (one control
                           // byte such as 27 Esc, 13 Enter, 127 Backspace); empty for a
                           // key without a character
  std::uint8_t scan = 0;   // PC scan code of a key without a character (scanCode), else 0
  char32_t character = 0;  // the Unicode character typed (0 for none); the screen uses
                           // it to echo and to decide whether it can show the character
  bool operator==(const Key&) const = default;
};

// What a real console does below the cell grid: show it, ring the bell,
// deliver keys and mouse presses. The terminal and the scripted in-memory
// console implement it; TextScreen is its only user besides the mouse and
// the main loop.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // The grid this device shows; TextScreen binds its own once.
  virtual void bind(const ScreenBuffer& screen) = 0;
  // Sends what changed since the last call; nothing when nothing changed.
  virtual void present() = 0;
  // Returns at once when input is pending (a key, a counted press, a resize to draw);
  // otherwise blocks until the terminal has input or a signal comes. An ending signal
  // or the end of the terminal's input throws ProgramEnd{128 + signal} (129 for a
  // terminal that went away). Nothing else in the program ever blocks on input.
  virtual void waitForInput() = 0;
  virtual void bell() = 0;
  // One waiting key, never waiting for it (reads what has already arrived).
  virtual std::optional<Key> pollKey() = 0;
  // Presents, then waits (waking for signals and resizes) until a key comes.
  virtual Key waitKey() = 0;
  virtual void discardTypeAhead() = 0;
  // False when the console is no terminal a person looks at: the error
  // report then does not wait for a key.
  virtual bool interactive() const = 0;
  // The presses it has received; a query answers only what has already arrived.
  virtual MouseDevice& mouse() = 0;
};

}  // namespace orario
