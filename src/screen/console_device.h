// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "mouse/mouse.h"
#include "screen/key.h"
#include "screen/screen_buffer.h"

namespace orario {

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
  // Once an ending signal has come, it and bell() send nothing and throw
  // ProgramEnd{128 + signal}: the work is kept before the terminal gets more.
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
  // A typed character's bytes in the locale's charset, as a name typed at
  // the prompt goes to the system; empty for one the charset lacks.
  virtual std::string characterBytes(char32_t character) const = 0;
  // False when the console is no terminal a person looks at: the error
  // report then does not wait for a key.
  virtual bool interactive() const = 0;
  // While a box over the grids turns its pages with Page Up, Page Down and
  // the left and right arrows, a console that moves a pointer with them
  // leaves those keys to the program; the other keys move it as before.
  virtual void leaveTurnKeys(bool /*leave*/) {}
  // The presses it has received; a query answers only what has already arrived.
  virtual MouseDevice& mouse() = 0;
};

}  // namespace orario
