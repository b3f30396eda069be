// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/memory_console.h"

#include <algorithm>
#include <stdexcept>

#include "screen/cp437.h"

namespace orario {

namespace {
// A run whose script has ended would wait for ever; a test that forgot its
// Esc fails instead of hanging.
constexpr int maxIdleWaits = 100000;
}  // namespace

Key MemoryConsole::typedKey(std::string_view text) {
  std::size_t length = 0;
  return Key::typed(text.empty() ? 0 : decodeUtf8(text, length));
}

std::string MemoryConsole::characterBytes(char32_t character) const {
  if (charset_) return charset_(character);
  std::string bytes;
  appendUtf8(bytes, character);
  return bytes;
}

void MemoryConsole::queueLine(const std::string& line) {
  Step step;
  for (std::size_t i = 0; i < line.size();) {
    // One key per typed character, multi-byte UTF-8 ones included.
    std::size_t length = 1;
    while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
    step.keys.push_back(typedKey(line.substr(i, length)));
    i += length;
  }
  step.keys.push_back(typedKey("\r"));
  queueStep(std::move(step));
}

bool MemoryConsole::releaseStep() {
  if (script_.empty()) return false;
  Step step = std::move(script_.front());
  script_.pop_front();
  for (const ScriptedPress& p : step.presses) {
    if (p.button < 0 || p.button > 2) continue;
    // A script may press anywhere, as a terminal's report may: kept to
    // 16 bits the same way.
    const MouseButton button = p.button == 0 ? MouseButton::left : p.button == 1 ? MouseButton::right : MouseButton::middle;
    presses_.record(MousePress(button, p.column, p.row));
  }
  for (Key& k : step.keys) keys_.push_back(std::move(k));
  return true;
}

void MemoryConsole::waitForInput() {
  if (releaseStep()) {
    idleWaits_ = 0;
  } else if (keys_.empty() && ++idleWaits_ > maxIdleWaits) {
    throw std::logic_error("scripted console: the script has ended");
  }
}

std::optional<Key> MemoryConsole::pollKey() {
  if (keys_.empty()) return std::nullopt;
  Key k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

Key MemoryConsole::waitKey() {
  while (keys_.empty()) {
    if (!releaseStep()) throw std::logic_error("scripted console: waiting for a key the script never types");
  }
  return *pollKey();
}

}  // namespace orario
