// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/teacher_rules.h"

#include <algorithm>

namespace orario {

bool teaches(const Teacher& teacher, int course) {
  return std::binary_search(teacher.courses.begin(), teacher.courses.end(), course);
}

bool dayOff(const Teacher& teacher, int day) {
  return std::binary_search(teacher.unavailable.begin(), teacher.unavailable.end(),
                            TimeOff{static_cast<int16>(day), wholeDay});
}

bool unavailableAt(const Teacher& teacher, int day, int hour) {
  return dayOff(teacher, day) || std::binary_search(teacher.unavailable.begin(), teacher.unavailable.end(),
                                                    TimeOff{static_cast<int16>(day), static_cast<int16>(hour)});
}

std::vector<int> teachersOf(const TimetableModel& model, int course) {
  std::vector<int> found;
  for (std::size_t i = 0; i < model.teachers.size(); ++i) {
    if (teaches(model.teachers[i], course)) found.push_back(static_cast<int>(i));
  }
  return found;
}

std::vector<TaughtLesson> lessonsAt(const TimetableModel& model, int teacher, int day, int hour,
                                    std::optional<Slot> leaving) {
  std::vector<TaughtLesson> lessons;
  if (teacher < 0 || static_cast<std::size_t>(teacher) >= model.teachers.size()) return lessons;
  const Teacher& who = model.teachers[static_cast<std::size_t>(teacher)];
  for (int year = 1; year <= model.yearCount; ++year) {
    const Slot slot{static_cast<int16>(year), static_cast<int16>(day), static_cast<int16>(hour)};
    if (leaving && *leaving == slot) continue;
    const int16 course = courseAt(model, slot, Section::A);
    if (course > 0 && teaches(who, course)) lessons.push_back({slot.year, course});
  }
  return lessons;
}

namespace {

PlacementCheck check(const TimetableModel& model, int16 course, Slot to, std::optional<Slot> leaving) {
  if (!inCourseYear(model, course, to)) return {PlacementBar::notItsSlot};
  if (courseAt(model, to, Section::A) != 0) return {PlacementBar::cellTaken};
  if (twinTaken(model, course, to)) return {PlacementBar::twinTaken};
  for (const int teacher : teachersOf(model, course)) {
    const std::vector<TaughtLesson> there = lessonsAt(model, teacher, to.day, to.hour, leaving);
    if (!there.empty()) return {PlacementBar::teacherElsewhere, teacher, there.front()};
    if (unavailableAt(model.teachers[static_cast<std::size_t>(teacher)], to.day, to.hour)) {
      return {PlacementBar::teacherUnavailable, teacher};
    }
  }
  return {};
}

}  // namespace

PlacementCheck checkPlacement(const TimetableModel& model, int16 course, Slot slot) {
  return check(model, course, slot, std::nullopt);
}

PlacementCheck checkMove(const TimetableModel& model, int16 course, Slot from, Slot to) {
  return check(model, course, to, from);
}

}  // namespace orario
