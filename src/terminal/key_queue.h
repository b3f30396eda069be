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
// the way out still works after a paste.
class KeyQueue {
 public:
  static constexpr std::size_t capacity = 15;

  void push(Key key);
  // The first key that `wanted` accepts, taken out; the others keep their order.
  std::optional<Key> takeFirst(const std::function<bool(const Key&)>& wanted);
  std::optional<Key> take();
  const Key* front() const { return keys_.empty() ? nullptr : &keys_.front(); }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  void clear() { keys_.clear(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace orario
