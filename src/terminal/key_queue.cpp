// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/key_queue.h"

#include <utility>

namespace orario {

// Keeps typed keys in order up to capacity_. Both ways of taking share one search from the oldest
// key; push replaces the newest with Esc only if one exists, so at capacity zero an empty queue
// drops even Esc.
void KeyQueue::push(Key key) {
  if (keys_.size() < capacity_) {
    keys_.push_back(std::move(key));
  } else if (key.is(KeyName::escape) && !keys_.empty()) {
    keys_.back() = std::move(key);
  }
}

std::optional<Key> KeyQueue::takeFirst(const std::function<bool(const Key&)>& wanted) {
  for (auto it = keys_.begin(); it != keys_.end(); ++it) {
    if (wanted(*it)) {
      Key key = std::move(*it);
      keys_.erase(it);
      return key;
    }
  }
  return std::nullopt;
}

std::optional<Key> KeyQueue::take() {
  return takeFirst([](const Key&) { return true; });
}

}  // namespace orario
