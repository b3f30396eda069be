// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <type_traits>

namespace orario {

// The keys the program knows by name; every other key types a character.
enum class KeyName : std::uint8_t {
  character,
  escape,
  enter,
  backspace,
  tab,
  backTab,
  up,
  down,
  left,
  right,
  home,
  end,
  pageUp,
  pageDown,
  insert,
  deleteKey,
  centre,  // the keypad's 5 without Num Lock
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
};

// Held with a key. Of several, the key is known by one: Alt, else Ctrl,
// else Shift; the arrows and the keys beside them are the same with Shift.
enum class KeyModifier : std::uint8_t { none, shift, control, alt };

// One key from the keyboard: a few bytes, copied as freely as an int. The
// bytes of a character in the locale's encoding are made where a line needs
// them (ConsoleDevice::characterBytes).
struct Key {
  KeyName name = KeyName::character;
  KeyModifier modifier = KeyModifier::none;
  // A character key's Unicode character; with Ctrl, the letter or sign
  // held with it (Ctrl-Z is 'z' with control).
  char32_t character = 0;

  static Key named(KeyName name, KeyModifier modifier = KeyModifier::none);
  // F1 to F12.
  static Key function(int number, KeyModifier modifier = KeyModifier::none);
  // Ctrl with a letter ('a' to 'z') or one of @ [ \ ] ^ _.
  static Key control(char32_t letter);
  // The character a terminal's bytes for one key decode to: a control
  // character is Esc, Enter, Backspace (DEL or Ctrl+H), Tab or Ctrl with a
  // letter; anything else types itself.
  static Key typed(char32_t character);

  // The named key, held with nothing.
  bool is(KeyName key) const { return name == key && modifier == KeyModifier::none; }
  // The character typed alone, with no Ctrl or Alt.
  bool types(char32_t c) const { return name == KeyName::character && modifier == KeyModifier::none && character == c; }
  bool operator==(const Key&) const = default;
};
static_assert(std::is_trivially_copyable_v<Key> && sizeof(Key) <= 8);

}  // namespace orario
