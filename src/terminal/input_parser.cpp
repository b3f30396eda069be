// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/input_parser.h"

#include <utility>

#include "terminal/escape_sequences.h"

namespace orario {

namespace {

constexpr char escape = '\x1b';

// A key string that is a single printable character would make that
// character untypable: such entries are not keys.
bool usableKeyString(const KeyString& keyString) {
  if (keyString.bytes.empty()) return false;
  const auto first = static_cast<unsigned char>(keyString.bytes[0]);
  return keyString.bytes.size() > 1 || first < 0x20 || first == 0x7f;
}

// Where the terminal's modes name its erase character, that is Backspace,
// not the entry's kbs, which is often not what the keyboard sends.
std::vector<KeyString> usableKeyStrings(std::vector<KeyString> keyStrings, std::optional<unsigned char> erase) {
  std::vector<KeyString> usable;
  for (KeyString& k : keyStrings) {
    if (erase && k.key.is(KeyName::backspace) && k.bytes.size() == 1) continue;
    if (usableKeyString(k)) usable.push_back(std::move(k));
  }
  return usable;
}

// What the terminal's key strings make of the front of the input.
struct KeyStringMatch {
  const KeyString* longest = nullptr;  // the longest key string the input begins with
  bool longerPossible = false;         // the input is the start of a longer one
};

KeyStringMatch matchKeyStrings(const std::vector<KeyString>& keyStrings, std::string_view bytes) {
  KeyStringMatch match;
  for (const KeyString& k : keyStrings) {
    if (bytes.starts_with(k.bytes)) {
      if (match.longest == nullptr || k.bytes.size() > match.longest->bytes.size()) match.longest = &k;
    } else if (std::string_view(k.bytes).starts_with(bytes)) {
      match.longerPossible = true;
    }
  }
  return match;
}

// A control byte typed alone: Esc, Enter, Backspace, Tab or Ctrl with a
// letter. Backspace is the terminal's erase character where its modes name
// one, and DEL, which is nothing else; Ctrl+H, which terminals send for
// Ctrl+Backspace too, only where no erase character is known.
Key controlKey(unsigned char byte, std::optional<unsigned char> erase) {
  if (byte == erase) return Key::named(KeyName::backspace);
  if (byte == 0x08 && erase) return Key::control(U'h');
  return Key::typed(byte);
}

}  // namespace

InputParser::InputParser(InputSettings settings) : settings_(std::move(settings)) {
  settings_.keyStrings = usableKeyStrings(std::move(settings_.keyStrings), settings_.erase);
  sequenceStarts_.set('[');
  sequenceStarts_.set('O');
  for (const KeyString& k : settings_.keyStrings) {
    if (k.bytes.size() > 1 && k.bytes[0] == escape) sequenceStarts_.set(static_cast<unsigned char>(k.bytes[1]));
  }
}

std::optional<InputParser::Clock::time_point> InputParser::deadline() const {
  if (held_.empty()) return std::nullopt;
  return lastArrival_ + settings_.escapeDelay;
}

void InputParser::feed(std::string_view bytes, Clock::time_point now, InputSink& sink) {
  expire(now, sink);
  if (bytes.empty()) return;
  held_.append(bytes);
  lastArrival_ = now;
  takeAll(false, sink);
}

void InputParser::expire(Clock::time_point now, InputSink& sink) {
  if (!held_.empty() && now >= lastArrival_ + settings_.escapeDelay) takeAll(true, sink);
}

void InputParser::takeAll(bool final, InputSink& sink) {
  std::size_t from = 0;
  while (from < held_.size()) {
    const std::size_t taken = takeOne(from, final, sink);
    if (taken == 0) break;
    from += taken;
  }
  held_.erase(0, from);
}

std::size_t InputParser::takeOne(std::size_t from, bool final, InputSink& sink) {
  const std::string_view bytes = std::string_view(held_).substr(from);
  const KeyStringMatch keyString = matchKeyStrings(settings_.keyStrings, bytes);
  if (keyString.longerPossible && !final) return 0;
  if (keyString.longest != nullptr) {
    sink.onKey(keyString.longest->key);
    return keyString.longest->bytes.size();
  }
  if (bytes[0] != escape) return takeText(bytes, final, sink);
  if (bytes.size() > 1 && !sequenceStarts_.test(static_cast<unsigned char>(bytes[1]))) {
    // Esc with a key right behind it, typed quickly, bunched on a slow line
    // or held back by a multiplexer (Alt with a key looks the same): the Esc
    // is the key, and what follows is read on its own.
    sink.onKey(Key::named(KeyName::escape));
    return 1;
  }

  const SequenceExtent extent = escapeSequenceExtent(bytes);
  switch (extent.status) {
    case SequenceExtent::Status::complete:
      decodeEscapeSequence(bytes.substr(0, extent.length), sink);
      return extent.length;
    case SequenceExtent::Status::incomplete:
      if (!final) return 0;
      // Nothing came after it in time: a lone Esc is the key; the start of a
      // sequence that never ended is dropped.
      if (bytes.size() == 1) decodeEscapeSequence(bytes, sink);
      return bytes.size();
    case SequenceExtent::Status::malformed:
      return extent.length;
  }
  return bytes.size();
}

std::size_t InputParser::takeText(std::string_view bytes, bool final, InputSink& sink) const {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == 0) return 1;
  if (first < 0x20 || first == 0x7f) {
    sink.onKey(controlKey(first, settings_.erase));
    return 1;
  }
  const DecodedCharacter c = settings_.decode(bytes);
  switch (c.status) {
    case DecodedCharacter::Status::complete:
      // The C1 controls are no characters a person types.
      if (c.character >= 0x20 && !(c.character >= 0x7f && c.character < 0xa0)) {
        sink.onKey(Key::typed(c.character));
      }
      return c.length;
    case DecodedCharacter::Status::incomplete:
      return final ? 1 : 0;
    case DecodedCharacter::Status::invalid:
      return 1;
  }
  return 1;
}

}  // namespace orario
