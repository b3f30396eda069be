// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/key.h"

namespace orario {

Key Key::named(KeyName name, KeyModifier modifier) {
  Key key;
  key.name = name;
  key.modifier = modifier;
  return key;
}

// Counts on f1 to f12 standing in KeyName in order without gaps: 12 gives f1 + 11, which is f12.
Key Key::function(int number, KeyModifier modifier) {
  return named(static_cast<KeyName>(static_cast<int>(KeyName::f1) + number - 1), modifier);
}

Key Key::control(char32_t letter) {
  Key key;
  key.modifier = KeyModifier::control;
  key.character = letter;
  return key;
}

Key Key::typed(char32_t character) {
  // Keys with names of their own are picked out before the control range below 0x20, or Enter (13)
  // would come out as Ctrl with 'm'. Line feed (10) is left to that range and becomes Ctrl with
  // 'j'.
  switch (character) {
    case 0x1b:
      return named(KeyName::escape);
    case 0x0d:
      return named(KeyName::enter);
    case 0x08:
    case 0x7f:
      return named(KeyName::backspace);
    case 0x09:
      return named(KeyName::tab);
    default:
      // Ctrl-@ is 0, Ctrl-A 1 ... Ctrl-Z 26, then Ctrl-[ \ ] ^ _.
      if (character < 0x20) return control(character >= 1 && character <= 26 ? U'a' + (character - 1) : U'@' + character);
      break;
  }
  Key key;
  key.character = character;
  return key;
}

}  // namespace orario
