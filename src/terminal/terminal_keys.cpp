/*
 * Turns characters and curses key codes into keys through a small state machine. An Esc is held
 * back until the next call tells what it was: a second Esc or the end of waiting input makes it a
 * key, anything else drops it. The state lasts between calls, so one reader must see the input in
 * order.
 */
#include "terminal/terminal_keys.h"

// Must stand ahead of the include, where it has curses.h declare its wide-character functions.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <utility>

#include "screen/cp437.h"

namespace orario {

namespace {

constexpr char32_t escape = 0x1b;
// Longer than any sequence a terminal sends for a key.
constexpr int maxSequenceLength = 32;

// A key with a character: its UTF-8 text and the character itself.
Key textKey(char32_t character) {
  std::string text;
  appendUtf8(text, character);
  return Key{std::move(text), 0, character};
}

// Both backspace codes give 0x7f, the same key that keyCode makes of KEY_BACKSPACE.
Key plainKey(char32_t character) {
  if (character == '\b' || character == 0x7f) return textKey(0x7f);
  return textKey(character);
}

std::optional<std::uint8_t> scanCode(int code) {
  static const std::array<std::pair<int, std::uint8_t>, 12> keys = {{
      {KEY_UP, 0x48},
      {KEY_DOWN, 0x50},
      {KEY_LEFT, 0x4B},
      {KEY_RIGHT, 0x4D},
      {KEY_HOME, 0x47},
      {KEY_END, 0x4F},
      {KEY_PPAGE, 0x49},
      {KEY_NPAGE, 0x51},
      {KEY_IC, 0x52},
      {KEY_DC, 0x53},
      {KEY_B2, 0x4C},
      {KEY_BTAB, 0x0F},
  }};
  for (const auto& [key, scan] : keys) {
    if (key == code) return scan;
  }
  // F1 to F10 run on from 0x3B, so F10 is 0x3B + 9 = 0x44; F11 and F12 break the run.
  if (code >= KEY_F(1) && code <= KEY_F(10)) return static_cast<std::uint8_t>(0x3B + (code - KEY_F(1)));
  if (code == KEY_F(11)) return 0x85;
  if (code == KEY_F(12)) return 0x86;
  return std::nullopt;
}

}  // namespace

std::optional<Key> TerminalKeyReader::character(char32_t character) {
  switch (state_) {
    case State::plain:
      if (character == escape) {
        state_ = State::afterEscape;
        return std::nullopt;
      }
      return plainKey(character);
    case State::afterEscape:
      // The state stays afterEscape, because the new Esc may itself begin a sequence.
      if (character == escape) return textKey(escape);  // the first one stood alone
      sequenceLength_ = 0;
      state_ = character == '[' ? State::controlSequence : character == 'O' ? State::singleShift : State::plain;
      return std::nullopt;  // Alt with a key, or the start of a sequence
    // In Esc [ 1 ; 5 A the characters 1 ; 5 are counted and dropped, and A (0x41) ends the
    // sequence, dropped as well.
    case State::controlSequence:
      // Parameters and intermediates run until a final byte 0x40-0x7E.
      if (character < 0x20 || character > 0x7e || character >= 0x40 || ++sequenceLength_ > maxSequenceLength) {
        state_ = State::plain;
      }
      return std::nullopt;
    case State::singleShift:
      state_ = State::plain;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Key> TerminalKeyReader::keyCode(int code) {
  state_ = State::plain;
  if (code == KEY_ENTER) return textKey('\r');
  if (code == KEY_BACKSPACE) return textKey(0x7f);
  if (const std::optional<std::uint8_t> scan = scanCode(code)) return Key{"", *scan};
  return std::nullopt;
}

std::optional<Key> TerminalKeyReader::inputEnded() {
  // Within a longer sequence the state is kept, so that its remaining characters are still dropped
  // when they come.
  if (state_ != State::afterEscape) return std::nullopt;
  state_ = State::plain;
  return textKey(escape);
}

}  // namespace orario
