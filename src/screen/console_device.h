#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mouse/mouse_driver.h"
#include "screen/screen_buffer.h"

namespace orario {

// One key from the keyboard: a typed character (its UTF-8 bytes, or one
// control byte such as 27 for Esc or 13 for Enter), or a key without a
// character, given by its scan code.
struct Key {
  std::string text;
  std::uint8_t scan = 0;
  char32_t character = 0;  // the Unicode character typed; 0 for a control or a key without one
  bool operator==(const Key&) const = default;
};

// What a real console does below the cell grid: show it, ring the bell,
// deliver keys and mouse presses. The terminal and the scripted in-memory
// console implement it; TextScreen is its only user besides the mouse.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // The grid this device shows; TextScreen binds its own once.
  virtual void bind(const ScreenBuffer& screen) = 0;
  // Sends what changed since the last call; nothing when nothing changed.
  virtual void present() = 0;
  virtual void bell() = 0;
  // One waiting key, never waiting for it.
  virtual std::optional<Key> pollKey() = 0;
  // Waits for a key, the screen shown first.
  virtual Key waitKey() = 0;
  virtual void discardTypeAhead() = 0;
  // False when the console is no terminal a person looks at: the error
  // report then does not wait for a key.
  virtual bool interactive() const = 0;
  virtual MouseDriver& mouseDriver() = 0;
};

}  // namespace orario
