// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>

namespace orario {

// When the console's bells ring. Two bells closer than the gap sound as
// one: a bell that comes sooner waits its turn, rung by the console's wait,
// and more than a pair waiting are one too many to hear.
class BellPacing {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto gap = std::chrono::milliseconds(150);
  static constexpr int maxWaiting = 2;

  // A bell asked for at `now`: true when it rings at once (rang() follows
  // its sending); otherwise it waits its turn, or is dropped past the pair.
  bool ask(Clock::time_point now);
  // True, and one bell less waiting, when a waiting bell's turn has come
  // by `now`; rang() follows its sending.
  bool takeDue(Clock::time_point now);
  void rang(Clock::time_point now) { lastRung_ = now; }
  // When the first waiting bell's turn comes; nothing when none waits.
  std::optional<Clock::time_point> nextTurn() const;

 private:
  bool turnCome(Clock::time_point now) const { return !lastRung_ || now - *lastRung_ >= gap; }

  std::optional<Clock::time_point> lastRung_;
  int waiting_ = 0;
};

}  // namespace orario
