#pragma once

#include <gtest/gtest.h>

#include "model/timetable_model.h"

namespace orario::testing {

inline int lessonsInSectionA(const TimetableModel& m, int course) {
  int count = 0;
  for (int y = 1; y <= m.yearCount; ++y)
    for (int d = 1; d <= 6; ++d)
      for (int h = 1; h <= m.hourCount; ++h) count += courseAt(m, {int16(y), int16(d), int16(h)}, Section::A) == course;
  return count;
}

// The cells of a section that hold a lesson.
inline int lessonsIn(const TimetableModel& m, Section section) {
  int count = 0;
  for (int y = 1; y <= m.yearCount; ++y)
    for (int d = 1; d <= 6; ++d)
      for (int h = 1; h <= m.hourCount; ++h) count += courseAt(m, {int16(y), int16(d), int16(h)}, section) != 0;
  return count;
}

// `later` is `start` after editing: the same sizes and courses, each
// course's hours left plus its lessons as in `start`, every section-A lesson
// in its course's own year with its section-B twin where the course has one,
// and section B holding nothing but twins.
inline void expectTheTimetableRules(const TimetableModel& start, const TimetableModel& later) {
  ASSERT_EQ(later.yearCount, start.yearCount);
  ASSERT_EQ(later.hourCount, start.hourCount);
  ASSERT_EQ(later.courseCount, start.courseCount);
  for (int k = 1; k <= start.courseCount; ++k) {
    const Course& before = start.courses[k];
    const Course& after = later.courses[k];
    EXPECT_EQ(after.name, before.name) << "course " << k;
    EXPECT_EQ(after.yearA, before.yearA) << "course " << k;
    EXPECT_EQ(after.yearB, before.yearB) << "course " << k;
    EXPECT_EQ(after.colour, before.colour) << "course " << k;
    EXPECT_EQ(after.hoursLeft + lessonsInSectionA(later, k), before.hoursLeft + lessonsInSectionA(start, k))
        << "hours of course " << k;
  }
  for (int y = 1; y <= later.yearCount; ++y) {
    for (int d = 1; d <= 6; ++d) {
      for (int h = 1; h <= later.hourCount; ++h) {
        const Slot slot{int16(y), int16(d), int16(h)};
        if (const int16 a = courseAt(later, slot, Section::A); a > 0) {
          const Course& course = later.courses[a];
          EXPECT_EQ(course.yearA, y) << "own year, course " << a;
          if (course.yearB > 0) {
            EXPECT_EQ(courseAt(later, {course.yearB, slot.day, slot.hour}, Section::B), a) << "mirror of course " << a;
          }
        }
        if (const int16 b = courseAt(later, slot, Section::B); b > 0) {
          const Course& course = later.courses[b];
          EXPECT_EQ(course.yearB, y) << "section B of course " << b << " outside its year";
          EXPECT_EQ(courseAt(later, {course.yearA, slot.day, slot.hour}, Section::A), b)
              << "section-B lesson of course " << b << " without its section-A one";
        }
      }
    }
  }
}

}  // namespace orario::testing
