// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/escape_sequences.h"

#include <array>
#include <optional>
#include <string>

namespace orario {

namespace {

// A key without a character with xterm's modifier parameter (1 + Shift 1 +
// Alt 2 + Ctrl 4); none for no key, or no such form of it.
std::optional<Key> keyWithModifiers(std::optional<KeyName> key, int modifiers) {
  if (!key || modifiers < 1 || modifiers > 16) return std::nullopt;
  const int held = modifiers - 1;
  // Of several held, the key is known by one: Alt, else Ctrl, else Shift.
  if ((held & 2) != 0) {
    // The keypad's 5 has no form with Alt.
    if (*key == KeyName::centre) return std::nullopt;
    return Key::named(*key, KeyModifier::alt);
  }
  if ((held & 4) != 0) return Key::named(*key, KeyModifier::control);
  // Only the function keys differ with Shift.
  const bool functionKey = *key >= KeyName::f1 && *key <= KeyName::f12;
  if ((held & 1) != 0 && functionKey) return Key::named(*key, KeyModifier::shift);
  return Key::named(*key);
}

constexpr char escape = '\x1b';
// No key or report a terminal sends is longer; a longer run of parameters is
// noise, not a sequence.
constexpr std::size_t maxSequenceLength = 32;

bool isParameter(char c) { return c >= 0x30 && c <= 0x3f; }
bool isIntermediate(char c) { return c >= 0x20 && c <= 0x2f; }
bool isFinal(char c) { return c >= 0x40 && c <= 0x7e; }

SequenceExtent complete(std::size_t length) { return {SequenceExtent::Status::complete, length}; }
SequenceExtent incomplete(std::size_t length) { return {SequenceExtent::Status::incomplete, length}; }
SequenceExtent malformed(std::size_t length) { return {SequenceExtent::Status::malformed, length}; }

// Parameters, intermediates and a final byte from `from` on.
SequenceExtent controlSequenceExtent(std::string_view bytes, std::size_t from) {
  std::size_t at = from;
  while (at < bytes.size() && isParameter(bytes[at])) ++at;
  while (at < bytes.size() && isIntermediate(bytes[at])) ++at;
  if (at >= maxSequenceLength) return malformed(at);
  if (at == bytes.size()) return incomplete(at);
  if (isFinal(bytes[at])) return complete(at + 1);
  return malformed(at);
}

// The numbers of a parameter string such as "1;5"; an empty one is 0. Held
// in place: a sequence has no more than maxSequenceLength bytes, and each
// press brings two.
struct Parameters {
  std::array<int, maxSequenceLength + 1> numbers{};
  std::size_t count = 0;  // none: no parameters of ours
  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
  int operator[](std::size_t i) const { return numbers[i]; }
};

Parameters parameters(std::string_view text) {
  Parameters p;
  p.count = 1;
  for (const char c : text) {
    if (c == ';') {
      if (p.count == p.numbers.size()) return {};  // more than any sequence holds
      p.numbers[p.count++] = 0;
    } else if (c >= '0' && c <= '9') {
      int& number = p.numbers[p.count - 1];
      if (number < 100000) number = number * 10 + (c - '0');
    } else {
      return {};  // private markers and the like: no key of ours
    }
  }
  return p;
}

void sendKey(InputSink& sink, std::optional<Key> key) {
  if (key) sink.onKey(*key);
}

// The key of a final byte that names a cursor or function key by itself
// (CSI A, SS3 P, ...).
std::optional<KeyName> keyOfLetter(char final) {
  switch (final) {
    case 'A': return KeyName::up;
    case 'B': return KeyName::down;
    case 'C': return KeyName::right;
    case 'D': return KeyName::left;
    case 'H': return KeyName::home;
    case 'F': return KeyName::end;
    case 'E': return KeyName::centre;
    case 'P': return KeyName::f1;
    case 'Q': return KeyName::f2;
    case 'R': return KeyName::f3;
    case 'S': return KeyName::f4;
    default: return std::nullopt;
  }
}

// The key of "CSI n ~".
std::optional<KeyName> keyOfTildeCode(int code) {
  switch (code) {
    case 1: case 7: return KeyName::home;
    case 2: return KeyName::insert;
    case 3: return KeyName::deleteKey;
    case 4: case 8: return KeyName::end;
    case 5: return KeyName::pageUp;
    case 6: return KeyName::pageDown;
    case 11: case 12: case 13: case 14: case 15: return Key::function(code - 10).name;
    case 17: case 18: case 19: case 20: case 21: return Key::function(code - 11).name;  // F6 to F10
    case 23: return KeyName::f11;
    case 24: return KeyName::f12;
    default: return std::nullopt;
  }
}

// Keypad keys in application mode (SS3 p ... SS3 y and the operators).
std::optional<char> keypadCharacter(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return std::nullopt;
  }
}

void decodeMouseButton(int code, int column, int row, bool press, InputSink& sink) {
  // Motion (32), the wheel (64) and the extra buttons (128) are no presses;
  // 4, 8 and 16 are Shift, Meta and Ctrl held, which do not change the button.
  if (!press || (code & (32 | 64 | 128)) != 0 || column < 1 || row < 1) return;
  switch (code & 3) {
    case 0: sink.onPress({MouseButton::left, column, row}); break;
    case 1: sink.onPress({MouseButton::middle, column, row}); break;
    case 2: sink.onPress({MouseButton::right, column, row}); break;
    default: break;  // 3: a release in the older encoding
  }
}

void decodeControlSequence(std::string_view body, char final, InputSink& sink) {
  if (!body.empty() && body.front() == '<') {
    const Parameters p = parameters(body.substr(1));
    if ((final == 'M' || final == 'm') && p.size() == 3) decodeMouseButton(p[0], p[1], p[2], final == 'M', sink);
    return;
  }
  const Parameters p = parameters(body);
  if (p.empty() || p.size() > 2) return;
  const int modifiers = p.size() == 2 ? p[1] : 1;
  if (final == '~') {
    sendKey(sink, keyWithModifiers(keyOfTildeCode(p[0]), modifiers));
  } else if (final == 'Z' && body.empty()) {
    sink.onKey(Key::named(KeyName::backTab));
  } else if (body.empty() || p[0] == 1) {
    sendKey(sink, keyWithModifiers(keyOfLetter(final), modifiers));
  }
}

void decodeSingleShift(std::string_view body, char final, InputSink& sink) {
  if (body.empty()) {
    if (final == 'M') {
      sink.onKey(Key::named(KeyName::enter));
    } else if (const std::optional<char> c = keypadCharacter(final)) {
      sink.onKey(Key::typed(static_cast<char32_t>(*c)));
    } else {
      sendKey(sink, keyWithModifiers(keyOfLetter(final), 1));
    }
    return;
  }
  // Older xterms put the modifier alone before the final byte: SS3 5 P.
  const Parameters p = parameters(body);
  if (p.size() == 1) sendKey(sink, keyWithModifiers(keyOfLetter(final), p[0]));
}

}  // namespace


SequenceExtent escapeSequenceExtent(std::string_view bytes) {
  if (bytes.size() < 2) return incomplete(bytes.size());
  const char introducer = bytes[1];
  if (introducer == '[') {
    if (bytes.size() == 2) return incomplete(2);
    if (bytes[2] == 'M') {
      // The older mouse report: three bytes of button, column and row follow.
      return bytes.size() >= 6 ? complete(6) : incomplete(bytes.size());
    }
    return controlSequenceExtent(bytes, 2);
  }
  if (introducer == 'O') return controlSequenceExtent(bytes, 2);
  // Esc Esc: the first one stood alone. Anything else is two bytes that
  // begin a key string of the terminal's, and no key of these forms.
  if (introducer == escape) return complete(1);
  return complete(2);
}

void decodeEscapeSequence(std::string_view sequence, InputSink& sink) {
  if (sequence == "\x1b") {
    sink.onKey(Key::named(KeyName::escape));
    return;
  }
  if (sequence.size() < 3) return;  // two bytes: no key of these forms
  const char final = sequence.back();
  if (sequence[1] == '[' && sequence[2] == 'M' && sequence.size() == 6) {
    const auto value = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]) - 32; };
    decodeMouseButton(value(3), value(4), value(5), true, sink);
    return;
  }
  const std::string_view body = sequence.substr(2, sequence.size() - 3);
  if (sequence[1] == '[') {
    decodeControlSequence(body, final, sink);
  } else if (sequence[1] == 'O') {
    decodeSingleShift(body, final, sink);
  }
}

}  // namespace orario
