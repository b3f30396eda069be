// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "base/int16.h"
#include "model/timetable_model.h"

namespace orario {

// A teacher's hours off on one day, as bits: bit 0 the whole day, bit h the
// hour h. The editor never shows more than 47 hours a day.
using DayHoursOff = std::uint64_t;
constexpr int mostHoursOffBits = 63;

// One change of a teacher's hours on one day: the day's hours off before
// and after it, so that it is taken back and made again with a few numbers.
struct AvailabilityChange {
  int16 teacher = 0;  // index into model.teachers
  int16 day = 0;
  DayHoursOff before = 0;
  DayHoursOff after = 0;
  bool operator==(const AvailabilityChange&) const = default;
};

DayHoursOff dayHoursOff(const Teacher& teacher, int day);

// The hour made unavailable, or available again; on a day off, the other
// hours of the day stay off. An hour past the bits changes nothing.
AvailabilityChange hourToggle(const TimetableModel& model, int teacher, int day, int hour);
// The whole day off, or, when every hour of it is off already, none of it.
AvailabilityChange dayToggle(const TimetableModel& model, int teacher, int day);

void takeBack(TimetableModel& model, const AvailabilityChange& change);
void makeAgain(TimetableModel& model, const AvailabilityChange& change);

}  // namespace orario
