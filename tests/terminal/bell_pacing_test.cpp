// SPDX-License-Identifier: GPL-3.0-or-later
// When the console's bells ring: one at once, one closer than the gap after
// its turn, a pair waiting at most.

#include "terminal/bell_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace orario {
namespace {

using namespace std::chrono_literals;
using Clock = BellPacing::Clock;

struct Step {
  std::chrono::milliseconds at;
  bool ask;    // a bell asked for; else the wait looks for a waiting one
  bool rings;  // and it rings then
};

TEST(BellPacing, RingsAtOnceOrInItsTurnAndHoldsAPairAtMost) {
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"one bell", {{0ms, true, true}, {10ms, false, false}}},
      {"two bells apart", {{0ms, true, true}, {150ms, true, true}}},
      {"the second waits its turn", {{0ms, true, true}, {20ms, true, false}, {149ms, false, false}, {150ms, false, true}}},
      {"a turn counts from the ring, not the ask",
       {{0ms, true, true}, {20ms, true, false}, {400ms, false, true}, {500ms, false, false}, {520ms, true, false},
        {550ms, false, true}}},
      {"a bell while one waits waits behind it, even when its turn has come",
       {{0ms, true, true}, {20ms, true, false}, {200ms, true, false}, {200ms, false, true}, {300ms, false, false},
        {350ms, false, true}, {600ms, false, false}}},
      {"past a pair waiting, bells are dropped",
       {{0ms, true, true}, {1ms, true, false}, {2ms, true, false}, {3ms, true, false}, {150ms, false, true},
        {300ms, false, true}, {450ms, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BellPacing bells;
    for (const Step& step : c.steps) {
      const Clock::time_point now = Clock::time_point{} + 1h + step.at;
      const bool rang = step.ask ? bells.ask(now) : bells.takeDue(now);
      EXPECT_EQ(rang, step.rings) << "at " << step.at.count() << " ms";
      if (rang) bells.rang(now);
    }
  }
}

TEST(BellPacing, TheWaitWakesForTheNextTurnOnly) {
  BellPacing bells;
  const Clock::time_point start = Clock::time_point{} + 1h;
  EXPECT_EQ(bells.nextTurn(), std::nullopt);
  ASSERT_TRUE(bells.ask(start));
  bells.rang(start + 5ms);  // sending took a while
  EXPECT_EQ(bells.nextTurn(), std::nullopt) << "nothing waits";
  EXPECT_FALSE(bells.ask(start + 10ms));
  EXPECT_EQ(bells.nextTurn(), start + 155ms);
  ASSERT_TRUE(bells.takeDue(start + 155ms));
  bells.rang(start + 155ms);
  EXPECT_EQ(bells.nextTurn(), std::nullopt);
}

}  // namespace
}  // namespace orario
