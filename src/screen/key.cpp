#include "screen/key.h"

#include <array>
#include <utility>

namespace orario {

namespace {

struct PcCodes {
  KeyName name;
  std::uint8_t plain, shift, control, alt;  // 0: no such key
};

// The PC keyboard's code of each key without a character, alone and with
// Shift, Ctrl and Alt.
constexpr std::array<PcCodes, 24> pcCodes = {{
    {KeyName::up, 0x48, 0x48, 0x8D, 0x98},
    {KeyName::down, 0x50, 0x50, 0x91, 0xA0},
    {KeyName::left, 0x4B, 0x4B, 0x73, 0x9B},
    {KeyName::right, 0x4D, 0x4D, 0x74, 0x9D},
    {KeyName::home, 0x47, 0x47, 0x77, 0x97},
    {KeyName::end, 0x4F, 0x4F, 0x75, 0x9F},
    {KeyName::pageUp, 0x49, 0x49, 0x84, 0x99},
    {KeyName::pageDown, 0x51, 0x51, 0x76, 0xA1},
    {KeyName::insert, 0x52, 0x52, 0x92, 0xA2},
    {KeyName::deleteKey, 0x53, 0x53, 0x93, 0xA3},
    {KeyName::centre, 0x4C, 0x4C, 0x8F, 0x00},
    {KeyName::f1, 0x3B, 0x54, 0x5E, 0x68},
    {KeyName::f2, 0x3C, 0x55, 0x5F, 0x69},
    {KeyName::f3, 0x3D, 0x56, 0x60, 0x6A},
    {KeyName::f4, 0x3E, 0x57, 0x61, 0x6B},
    {KeyName::f5, 0x3F, 0x58, 0x62, 0x6C},
    {KeyName::f6, 0x40, 0x59, 0x63, 0x6D},
    {KeyName::f7, 0x41, 0x5A, 0x64, 0x6E},
    {KeyName::f8, 0x42, 0x5B, 0x65, 0x6F},
    {KeyName::f9, 0x43, 0x5C, 0x66, 0x70},
    {KeyName::f10, 0x44, 0x5D, 0x67, 0x71},
    {KeyName::f11, 0x85, 0x87, 0x89, 0x8B},
    {KeyName::f12, 0x86, 0x88, 0x8A, 0x8C},
    {KeyName::backTab, 0x0F, 0x00, 0x00, 0x00},
}};

}  // namespace

Key::Key(std::string typedText, std::uint8_t pcCode, char32_t typedCharacter) {
  if (pcCode == 0) {
    *this = typed(std::move(typedText), typedCharacter);
    return;
  }
  for (const PcCodes& codes : pcCodes) {
    // Where Shift gives the plain key's code, the key is known as plain.
    const std::pair<std::uint8_t, KeyModifier> forms[] = {{codes.plain, KeyModifier::none},
                                                          {codes.shift, KeyModifier::shift},
                                                          {codes.control, KeyModifier::control},
                                                          {codes.alt, KeyModifier::alt}};
    for (const auto& [code, modifier] : forms) {
      if (code == pcCode) {
        *this = named(codes.name, modifier);
        return;
      }
    }
  }
}

Key Key::named(KeyName name, KeyModifier modifier) {
  Key key;
  key.name = name;
  key.modifier = modifier;
  return key;
}

Key Key::function(int number, KeyModifier modifier) {
  return named(static_cast<KeyName>(static_cast<int>(KeyName::f1) + number - 1), modifier);
}

Key Key::control(char32_t letter) {
  Key key;
  key.modifier = KeyModifier::control;
  key.character = letter;
  return key;
}

Key Key::typed(std::string text, char32_t character) {
  if (text.size() == 1) {
    const auto byte = static_cast<unsigned char>(text[0]);
    switch (byte) {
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
        if (byte < 0x20) return control(byte >= 1 && byte <= 26 ? U'a' + (byte - 1) : U'@' + byte);
        break;
    }
  }
  Key key;
  key.character = character;
  key.text = std::move(text);
  return key;
}

}  // namespace orario
