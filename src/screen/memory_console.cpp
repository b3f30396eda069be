#include "screen/memory_console.h"

#include <stdexcept>

namespace orario {

namespace {
// A run whose script has ended would poll for ever; a test that forgot its
// Esc fails instead of hanging.
constexpr int maxIdleQueries = 100000;
}  // namespace

void MemoryConsole::queueLine(const std::string& line) {
  Step step;
  for (std::size_t i = 0; i < line.size();) {
    // One key per typed character, multi-byte UTF-8 ones included.
    std::size_t length = 1;
    while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
    step.keys.push_back(Key{line.substr(i, length), 0});
    i += length;
  }
  step.keys.push_back(Key{"\r", 0});
  queueStep(std::move(step));
}

bool MemoryConsole::releaseStep() {
  if (script_.empty()) return false;
  Step step = std::move(script_.front());
  script_.pop_front();
  for (const ScriptedPress& p : step.presses) driver_.recordPress(p.button, p.column, p.row);
  for (Key& k : step.keys) keys_.push_back(std::move(k));
  return true;
}

void MemoryConsole::call(MouseRegisters& registers) {
  if (registers.ax == 5) {
    if (releaseStep()) {
      idleQueries_ = 0;
    } else if (keys_.empty() && ++idleQueries_ > maxIdleQueries) {
      throw std::logic_error("scripted console: the script has ended");
    }
  }
  driver_.call(registers);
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
