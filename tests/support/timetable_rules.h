// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/timetable_model.h"

namespace orario::testing {

// The rules every edit keeps, checked by the random property test in-process
// and by the soak on the timetable the real program saves.

inline int lessonsInSectionA(const TimetableModel& model, int course) {
  int count = 0;
  for (int y = 1; y <= model.yearCount; ++y)
    for (int d = 1; d <= dayCountOfWeek; ++d)
      for (int h = 1; h <= model.hourCount; ++h) count += courseAt(model, {int16(y), int16(d), int16(h)}, Section::A) == course;
  return count;
}

// Each course's weekly hours, by course number: hours left plus lessons placed.
inline std::vector<int> weeklyHours(const TimetableModel& model) {
  std::vector<int> hours(static_cast<std::size_t>(model.courseCount) + 1, 0);
  for (int k = 1; k <= model.courseCount; ++k) hours[std::size_t(k)] = model.courses[std::size_t(k)].hoursLeft + lessonsInSectionA(model, k);
  return hours;
}

// The first rule the timetable breaks, in words, or "" when it keeps them
// all: every course keeps its weekly hours; a section-A lesson stands in its
// course's own year, with its twin in the course's section-B year when it
// has one; every section-B lesson is the twin of a section-A one.
inline std::string brokenRule(const TimetableModel& m, const std::vector<int>& weekly) {
  if (weekly.size() != static_cast<std::size_t>(m.courseCount) + 1) return "the number of courses changed";
  for (int k = 1; k <= m.courseCount; ++k) {
    if (m.courses[std::size_t(k)].hoursLeft + lessonsInSectionA(m, k) != weekly[std::size_t(k)]) {
      return "hours of course " + std::to_string(k);
    }
  }
  for (int y = 1; y <= m.yearCount; ++y) {
    for (int d = 1; d <= dayCountOfWeek; ++d) {
      for (int h = 1; h <= m.hourCount; ++h) {
        const Slot slot{int16(y), int16(d), int16(h)};
        const std::string where = " (year " + std::to_string(y) + ", day " + std::to_string(d) + ", hour " + std::to_string(h) + ")";
        if (const int16 a = courseAt(m, slot, Section::A); a > 0) {
          const Course& course = m.courses[std::size_t(a)];
          if (course.yearA != y) return "section-A lesson of course " + std::to_string(a) + " outside its year" + where;
          if (course.yearB > 0 && courseAt(m, {course.yearB, slot.day, slot.hour}, Section::B) != a) {
            return "section-A lesson of course " + std::to_string(a) + " without its twin" + where;
          }
        }
        if (const int16 b = courseAt(m, slot, Section::B); b > 0) {
          const Course& course = m.courses[std::size_t(b)];
          if (course.yearB != y) return "section-B lesson of course " + std::to_string(b) + " outside its year" + where;
          if (courseAt(m, {course.yearA, slot.day, slot.hour}, Section::A) != b) {
            return "section-B lesson of course " + std::to_string(b) + " without its section-A one" + where;
          }
        }
      }
    }
  }
  return "";
}

// The cells of a section that hold a lesson.
inline int lessonsIn(const TimetableModel& model, Section section) {
  int count = 0;
  for (int y = 1; y <= model.yearCount; ++y)
    for (int d = 1; d <= dayCountOfWeek; ++d)
      for (int h = 1; h <= model.hourCount; ++h) count += courseAt(model, {int16(y), int16(d), int16(h)}, section) != 0;
  return count;
}

// The courses as the run started, and every rule of the timetable against
// the hours the run started from.
inline void expectTheTimetableRules(const TimetableModel& start, const TimetableModel& saved) {
  ASSERT_EQ(saved.yearCount, start.yearCount);
  ASSERT_EQ(saved.hourCount, start.hourCount);
  ASSERT_EQ(saved.courseCount, start.courseCount);
  for (int k = 1; k <= start.courseCount; ++k) {
    const Course& before = start.courses[k];
    const Course& after = saved.courses[k];
    EXPECT_EQ(after.name, before.name) << "course " << k;
    EXPECT_EQ(after.yearA, before.yearA) << "course " << k;
    EXPECT_EQ(after.yearB, before.yearB) << "course " << k;
    EXPECT_EQ(after.colour, before.colour) << "course " << k;
  }
  EXPECT_EQ(brokenRule(saved, weeklyHours(start)), "");
}

}  // namespace orario::testing
