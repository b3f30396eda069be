// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/availability_change.h"

#include <algorithm>

namespace orario {

namespace {

// Turns a teacher's hours off on one day into a set of bits and back, so that a change can be
// applied, undone and redone. hourToggle and dayToggle only compute an AvailabilityChange holding
// the day before and after; the model changes when makeAgain or takeBack writes one of the two
// through setDayHoursOff.
constexpr DayHoursOff bit(int hour) { return DayHoursOff{1} << hour; }

// The hours of the day (1 ... hourCount) as bits, without the whole day's.
DayHoursOff everyHour(const TimetableModel& model) {
  const int hours = std::clamp(int(model.hourCount), 0, mostHoursOffBits);
  DayHoursOff all = 0;
  for (int h = 1; h <= hours; ++h) all |= bit(h);
  return all;
}

bool everyHourOff(const TimetableModel& model, DayHoursOff off) {
  // With 3 hours the mask is bits 1 to 3, or 14: an off of 14 counts as the whole day, 6 does not.
  return (off & bit(wholeDay)) != 0 || (off & everyHour(model)) == everyHour(model);
}

void setDayHoursOff(TimetableModel& model, int teacher, int day, DayHoursOff off) {
  if (teacher < 0 || teacher >= int(model.teachers.size())) return;
  Teacher& t = model.teachers[static_cast<std::size_t>(teacher)];
  // The day's old entries go first, so the bits replace them without duplicates; other days are
  // kept.
  std::erase_if(t.unavailable, [day](const TimeOff& o) { return o.day == day; });
  for (int h = 0; h <= mostHoursOffBits; ++h) {
    if ((off & bit(h)) != 0) t.unavailable.push_back(TimeOff{int16(day), int16(h)});
  }
  tidyTeacher(t);
}

AvailabilityChange changeTo(const TimetableModel& model, int teacher, int day, DayHoursOff after) {
  const DayHoursOff before = dayHoursOff(model.teachers[static_cast<std::size_t>(teacher)], day);
  return AvailabilityChange{int16(teacher), int16(day), before, after};
}

}  // namespace

DayHoursOff dayHoursOff(const Teacher& teacher, int day) {
  DayHoursOff off = 0;
  for (const TimeOff& o : teacher.unavailable) {
    if (o.day == day && o.hour >= 0 && o.hour <= mostHoursOffBits) off |= bit(o.hour);
  }
  return off;
}

AvailabilityChange hourToggle(const TimetableModel& model, int teacher, int day, int hour) {
  DayHoursOff off = dayHoursOff(model.teachers[static_cast<std::size_t>(teacher)], day);
  // Past the bits: no change (the box never shows such an hour).
  if (hour < 1 || hour > mostHoursOffBits) return changeTo(model, teacher, day, off);
  // A day off becomes its hours, one by one, so that one of them can go.
  if ((off & bit(wholeDay)) != 0) off = everyHour(model);
  return changeTo(model, teacher, day, off ^ bit(hour));
}

AvailabilityChange dayToggle(const TimetableModel& model, int teacher, int day) {
  const DayHoursOff off = dayHoursOff(model.teachers[static_cast<std::size_t>(teacher)], day);
  // A day only partly off becomes wholly off; its single hours survive in the change's before.
  return changeTo(model, teacher, day, everyHourOff(model, off) ? 0 : bit(wholeDay));
}

void takeBack(TimetableModel& model, const AvailabilityChange& change) {
  setDayHoursOff(model, change.teacher, change.day, change.before);
}

void makeAgain(TimetableModel& model, const AvailabilityChange& change) {
  setDayHoursOff(model, change.teacher, change.day, change.after);
}

}  // namespace orario
