// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "screen/console_device.h"

namespace orario {

// The keys typed and not yet taken, as few as a PC keyboard buffer holds: a
// paste beyond them is dropped rather than queued whole. Esc is never
// dropped: with the queue full it takes the place of the newest key, so that
// the way out still works after a paste. While a line is typed the queue
// holds a row's worth instead, so that a name pasted at a prompt arrives whole.
class KeyQueue {
 public:
  static constexpr std::size_t keyboardBuffer = 15;
  static constexpr std::size_t lineBuffer = 80;

  // Keys beyond the new capacity already queued stay; no more join them.
  void setCapacity(std::size_t capacity) { capacity_ = capacity; }
  void push(Key key);
  // The first key that `wanted` accepts, taken out; the others keep their order.
  std::optional<Key> takeFirst(const std::function<bool(const Key&)>& wanted);
  std::optional<Key> take();
  const Key* front() const { return keys_.empty() ? nullptr : &keys_.front(); }
  bool empty() const { return keys_.empty(); }
  void clear() { keys_.clear(); }

 private:
  std::deque<Key> keys_;
  std::size_t capacity_ = keyboardBuffer;
};

}  // namespace orario
