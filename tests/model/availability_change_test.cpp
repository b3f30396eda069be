// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's hours off changed from the week box: an hour or a whole day
// toggled, and each change taken back and made again through the history.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "editing/edit_history.h"
#include "model/availability_change.h"

namespace orario {
namespace {

constexpr int16 Mon = 1, Tue = 2, Sat = 6;

// Four hours a day; the one teacher off as `off` says, kept in order as
// the model keeps it.
TimetableModel withHoursOff(std::vector<TimeOff> off) {
  TimetableModel m;
  m.hourCount = 4;
  m.teachers.push_back(Teacher{"Rossi Maria", {}, std::move(off)});
  tidyTeacher(m.teachers[0]);
  return m;
}

TEST(AvailabilityChange, AnHourOrADayToggledAndTakenBack) {
  struct Case {
    const char* name;
    std::vector<TimeOff> before;
    int day, hour;  // hour 0: a press on the day's name
    std::vector<TimeOff> after;
  };
  const Case cases[] = {
      {"an hour made unavailable", {}, Tue, 3, {{Tue, 3}}},
      {"an hour made available again", {{Mon, 2}, {Tue, 3}}, Tue, 3, {{Mon, 2}}},
      {"an hour among others of the day", {{Tue, 1}, {Tue, 4}}, Tue, 2, {{Tue, 1}, {Tue, 2}, {Tue, 4}}},
      {"an hour of a day off: the others stay off", {{Sat, 0}}, Sat, 2, {{Sat, 1}, {Sat, 3}, {Sat, 4}}},
      {"a day made a day off", {{Tue, 1}, {Mon, 4}}, Tue, 0, {{Mon, 4}, {Tue, 0}}},
      {"a day off made available", {{Sat, 0}, {Mon, 1}}, Sat, 0, {{Mon, 1}}},
      {"a day with every hour off made available", {{Mon, 1}, {Mon, 2}, {Mon, 3}, {Mon, 4}}, Mon, 0, {}},
      {"a day with some hours off made a day off", {{Mon, 1}, {Mon, 2}}, Mon, 0, {{Mon, 0}}},
      {"an hour past what the bits hold: no change", {{Mon, 1}}, Mon, 64, {{Mon, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimetableModel m = withHoursOff(c.before);
    const TimetableModel start = m;
    const AvailabilityChange change = c.hour == 0 ? dayToggle(m, 0, c.day) : hourToggle(m, 0, c.day, c.hour);
    EXPECT_EQ(m, start) << "describing a change makes it";
    EditHistory history;
    makeAgain(m, change);
    remember(history, change);
    EXPECT_EQ(m.teachers[0].unavailable, c.after);
    ASSERT_TRUE(undoLast(m, history));
    EXPECT_EQ(m, start);
    ASSERT_TRUE(redoNext(m, history));
    EXPECT_EQ(m.teachers[0].unavailable, c.after);
  }
}

// The history stays a list of a few numbers with the teachers' steps in it:
// a change of hours is a few numbers itself, the lists of a change of
// teachers are held apart.
TEST(AvailabilityChange, AStepIsAFewNumbers) {
  EXPECT_TRUE(std::is_trivially_copyable_v<AvailabilityChange>);
  EXPECT_LE(sizeof(EditStep), 32u);
}

}  // namespace
}  // namespace orario
