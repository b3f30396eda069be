#include "terminal/escape_sequences.h"

#include <array>
#include <optional>
#include <string>

namespace orario {

namespace {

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

struct ModifiedScans {
  std::uint8_t plain, shift, control, alt;
};

// The PC keyboard's codes of each key without a character, alone and with
// Shift, Ctrl and Alt.
constexpr std::array<ModifiedScans, 22> pcScans = {{
    {0x48, 0x48, 0x8D, 0x98},  // up
    {0x50, 0x50, 0x91, 0xA0},  // down
    {0x4B, 0x4B, 0x73, 0x9B},  // left
    {0x4D, 0x4D, 0x74, 0x9D},  // right
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x49, 0x49, 0x84, 0x99},  // Page Up
    {0x51, 0x51, 0x76, 0xA1},  // Page Down
    {0x52, 0x52, 0x92, 0xA2},  // Insert
    {0x53, 0x53, 0x93, 0xA3},  // Delete
    {0x4C, 0x4C, 0x8F, 0x00},  // keypad 5
    {0x3B, 0x54, 0x5E, 0x68},  // F1
    {0x3C, 0x55, 0x5F, 0x69},
    {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C},
    {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E},
    {0x42, 0x5B, 0x65, 0x6F},
    {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},  // F11
}};
constexpr ModifiedScans f12Scans{0x86, 0x88, 0x8A, 0x8C};

void sendScan(InputSink& sink, std::uint8_t scan) {
  if (scan != 0) sink.onKey(Key{"", scan, 0});
}

// The key of a final byte that names a cursor or function key by itself
// (CSI A, SS3 P, ...).
std::uint8_t scanOfLetter(char final) {
  switch (final) {
    case 'A': return scanCode::up;
    case 'B': return scanCode::down;
    case 'C': return scanCode::right;
    case 'D': return scanCode::left;
    case 'H': return scanCode::home;
    case 'F': return scanCode::end;
    case 'E': return scanCode::centre;
    case 'P': return scanCode::f1;
    case 'Q': return scanCode::f1 + 1;
    case 'R': return scanCode::f1 + 2;
    case 'S': return scanCode::f1 + 3;
    default: return 0;
  }
}

// The key of "CSI n ~".
std::uint8_t scanOfTildeCode(int code) {
  switch (code) {
    case 1: case 7: return scanCode::home;
    case 2: return scanCode::insert;
    case 3: return scanCode::deleteKey;
    case 4: case 8: return scanCode::end;
    case 5: return scanCode::pageUp;
    case 6: return scanCode::pageDown;
    case 11: case 12: case 13: case 14: case 15: return static_cast<std::uint8_t>(scanCode::f1 + (code - 11));
    case 17: case 18: case 19: case 20: case 21: return static_cast<std::uint8_t>(scanCode::f6 + (code - 17));
    case 23: return scanCode::f11;
    case 24: return scanCode::f12;
    default: return 0;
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
    sendScan(sink, scanWithModifiers(scanOfTildeCode(p[0]), modifiers));
  } else if (final == 'Z' && body.empty()) {
    sendScan(sink, scanCode::backTab);
  } else if (body.empty() || p[0] == 1) {
    sendScan(sink, scanWithModifiers(scanOfLetter(final), modifiers));
  }
}

void decodeSingleShift(std::string_view body, char final, InputSink& sink) {
  if (body.empty()) {
    if (final == 'M') {
      sink.onKey(Key{"\r", 0, 0});
    } else if (const std::optional<char> c = keypadCharacter(final)) {
      sink.onKey(Key{std::string(1, *c), 0, static_cast<char32_t>(*c)});
    } else {
      sendScan(sink, scanOfLetter(final));
    }
    return;
  }
  // Older xterms put the modifier alone before the final byte: SS3 5 P.
  const Parameters p = parameters(body);
  if (p.size() == 1) sendScan(sink, scanWithModifiers(scanOfLetter(final), p[0]));
}

}  // namespace

std::uint8_t scanWithModifiers(std::uint8_t plainScan, int modifiers) {
  if (plainScan == 0 || modifiers < 1 || modifiers > 16) return 0;
  const int held = modifiers - 1;
  const ModifiedScans* scans = plainScan == f12Scans.plain ? &f12Scans : nullptr;
  for (const ModifiedScans& s : pcScans) {
    if (s.plain == plainScan) scans = &s;
  }
  if (scans == nullptr) return held == 0 ? plainScan : 0;
  if ((held & 2) != 0) return scans->alt;
  if ((held & 4) != 0) return scans->control;
  if ((held & 1) != 0) return scans->shift;
  return scans->plain;
}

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
    sink.onKey(Key{"\x1b", 0, 0});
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
