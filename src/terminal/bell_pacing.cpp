// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/bell_pacing.h"

namespace orario {

// Spaces bells by a count of those waiting and the time of the last one rung, which only rang()
// sets, so callers report each bell sent.
bool BellPacing::ask(Clock::time_point now) {
  if (waiting_ == 0 && turnCome(now)) return true;
  if (waiting_ < maxWaiting) ++waiting_;
  return false;
}

bool BellPacing::takeDue(Clock::time_point now) {
  if (waiting_ == 0 || !turnCome(now)) return false;
  --waiting_;
  return true;
}

std::optional<BellPacing::Clock::time_point> BellPacing::nextTurn() const {
  if (waiting_ == 0 || !lastRung_) return std::nullopt;
  return *lastRung_ + gap;
}

}  // namespace orario
