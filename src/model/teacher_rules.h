// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/int16.h"
#include "model/timetable_model.h"

namespace orario {

bool teaches(const Teacher& teacher, int course);
// Whether the teacher cannot teach at that hour of that day (the hour
// itself is off, or the whole day).
bool unavailableAt(const Teacher& teacher, int day, int hour);
bool dayOff(const Teacher& teacher, int day);

// The teachers of a course, as indexes into model.teachers, in list order.
std::vector<int> teachersOf(const TimetableModel& model, int course);

// A teacher's lesson: the section-A class (its year) and the course there.
// A section-B twin is the same lesson, taught at the same time.
struct TaughtLesson {
  int16 year = 0;
  int16 course = 0;
  bool operator==(const TaughtLesson&) const = default;
};

// The teacher's lessons at an hour of a day, by year; `leaving`, a lesson
// about to move away, is not counted.
std::vector<TaughtLesson> lessonsAt(const TimetableModel& model, int teacher, int day, int hour,
                                    std::optional<Slot> leaving = std::nullopt);

// Why a lesson may not go into a slot, the first reason in this order.
enum class PlacementBar : std::uint8_t {
  none,
  notItsSlot,          // not a slot of the course's year, or no slot at all
  cellTaken,
  twinTaken,           // the section-B twin
  teacherElsewhere,    // a teacher of the course is in another class then
  teacherUnavailable,  // a teacher of the course cannot teach then
};

// The answer of checkPlacement: the teachers are asked in list order, each
// for another class before the hours off.
struct PlacementCheck {
  PlacementBar bar = PlacementBar::none;
  int teacher = -1;            // teacherElsewhere, teacherUnavailable: which teacher
  TaughtLesson elsewhere{};    // teacherElsewhere: where that teacher is then
  bool allowed() const { return bar == PlacementBar::none; }
  bool operator==(const PlacementCheck&) const = default;
};

// Whether a new lesson of the course may go into the section-A slot, and
// if not, why. Allowed only where mayPlace allows it.
PlacementCheck checkPlacement(const TimetableModel& model, int16 course, Slot slot);
// The same for the course's lesson at `from` moved to `to`: the lesson
// itself is no obstacle.
PlacementCheck checkMove(const TimetableModel& model, int16 course, Slot from, Slot to);

// The answers of checkPlacement (no `leaving`) or of checkMove from
// `leaving` for every slot of the course's year at once: the course's
// teachers, their lessons and their hours off gathered once, where the
// drawing of the marks would ask again for every cell.
struct YearPlacements {
  int16 course = 0;
  int16 year = 0;  // the course's year in section A; 0 when it has none
  int16 hourCount = 0;
  std::vector<PlacementCheck> checks;  // day by day (1-6), hour by hour
  // Room kept from one sweep to the next: the course's teachers, which
  // course numbers the one being asked teaches, and a day's cells of each year.
  std::vector<int> teachers;
  std::vector<std::uint8_t> taught;
  std::vector<const int16*> days;

  // A slot of the year, day 1-6, hour 1 to hourCount.
  const PlacementCheck& at(int day, int hour) const {
    return checks[static_cast<std::size_t>((day - 1) * hourCount + (hour - 1))];
  }
};
void checkYearPlacements(const TimetableModel& model, int16 course, std::optional<Slot> leaving,
                         YearPlacements& out);

}  // namespace orario
