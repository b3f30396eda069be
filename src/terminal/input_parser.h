// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bitset>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "mouse/mouse_press.h"
#include "screen/console_device.h"

namespace orario {

// Where the parser's keys and presses go, in the order they were typed.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void onKey(Key key) = 0;
  virtual void onPress(MousePress press) = 0;
};

// A byte string the terminal sends for a key (read from its terminfo entry)
// and the key it stands for.
struct KeyString {
  std::string bytes;
  Key key;
};

// The first character of some typed bytes, in the locale's encoding.
using CharacterDecoder = std::function<DecodedCharacter(std::string_view)>;

struct InputSettings {
  std::vector<KeyString> keyStrings;
  CharacterDecoder decode = decodeUtf8Character;
  // The terminal's erase character (VERASE), Backspace; nothing where its
  // modes name none, and then the entry's kbs, DEL and Ctrl+H are.
  std::optional<unsigned char> erase = std::nullopt;
  // How long an Esc waits for the rest of a sequence before it is the key.
  std::chrono::milliseconds escapeDelay{100};
};

// Turns the bytes a terminal sends into keys and mouse presses: SGR (1006)
// and X10/1000 mouse reports, the terminal's own key strings, the common
// xterm forms of keys with and without modifiers, and typed text. An Esc
// followed by a byte that begins no sequence it knows (none but "[", "O" and
// the second bytes of the terminal's key strings) is the Esc key, and that
// byte begins the next key. Sequences it does not know are dropped whole.
// Bytes that may still be the start of a sequence are held until the rest
// comes or the escape delay has passed since the last byte.
class InputParser {
 public:
  using Clock = std::chrono::steady_clock;

  explicit InputParser(InputSettings settings);

  // Bytes that arrived at `now`.
  void feed(std::string_view bytes, Clock::time_point now, InputSink& sink);
  // Nothing more arrived by `now`: what is held past the delay is decided.
  void expire(Clock::time_point now, InputSink& sink);
  // When the held bytes are to be decided; nothing when none are held.
  std::optional<Clock::time_point> deadline() const;

 private:
  // Decides what stands at the front of the held bytes; the number of bytes
  // taken, 0 to wait for more. `final`: nothing more will join them.
  std::size_t takeOne(std::size_t from, bool final, InputSink& sink);
  std::size_t takeText(std::string_view bytes, bool final, InputSink& sink) const;
  void takeAll(bool final, InputSink& sink);

  InputSettings settings_;
  // The bytes that may follow an Esc in a sequence.
  std::bitset<256> sequenceStarts_;
  std::string held_;
  Clock::time_point lastArrival_{};
};

}  // namespace orario
