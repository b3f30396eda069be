#pragma once

#include <cstdint>
#include <string>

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

// One key from the keyboard.
struct Key {
  KeyName name = KeyName::character;
  KeyModifier modifier = KeyModifier::none;
  // A character key's Unicode character; with Ctrl, the letter or sign
  // held with it (Ctrl-Z is 'z' with control).
  char32_t character = 0;
  // The bytes typed for a character, in the locale's encoding; the line
  // typed at a prompt is made of them.
  std::string text;

  static Key named(KeyName name, KeyModifier modifier = KeyModifier::none);
  // F1 to F12.
  static Key function(int number, KeyModifier modifier = KeyModifier::none);
  // Ctrl with a letter ('a' to 'z') or one of @ [ \ ] ^ _.
  static Key control(char32_t letter);
  // The bytes a terminal sends for one key, and the character they decode
  // to: a control byte alone is Esc, Enter, Backspace, Tab or Ctrl with a
  // letter; anything else types its character.
  static Key typed(std::string text, char32_t character);

  // The named key, held with nothing.
  bool is(KeyName key) const { return name == key && modifier == KeyModifier::none; }
  // The character typed alone, with no Ctrl or Alt.
  bool types(char32_t c) const { return name == KeyName::character && modifier == KeyModifier::none && character == c; }
  bool operator==(const Key&) const = default;
};

}  // namespace orario
