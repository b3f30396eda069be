// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/teacher_week.h"

#include <set>

namespace orario {

// Reads a finished timetable teacher by teacher: it lists the lessons that clash with another
// class or an hour off, counts the distinct lessons involved, and sums up one teacher's week. All
// of it rests on lessonsAt, which gives a teacher's lessons at one hour by ascending year.
std::vector<TeacherConflict> teacherConflicts(const TimetableModel& model) {
  std::vector<TeacherConflict> conflicts;
  for (int day = 1; day <= model.dayCount; ++day) {
    for (int hour = 1; hour <= model.hourCount; ++hour) {
      for (std::size_t t = 0; t < model.teachers.size(); ++t) {
        const int teacher = static_cast<int>(t);
        const std::vector<TaughtLesson> lessons = lessonsAt(model, teacher, day, hour);
        const bool off = unavailableAt(model.teachers[t], day, hour);
        for (const TaughtLesson& lesson : lessons) {
          const Slot slot{lesson.year, static_cast<int16>(day), static_cast<int16>(hour)};
          if (lessons.size() > 1) {
            // With classes in years 1, 2 and 3, the lesson of year 1 names year 2, and the other
            // two name year 1.
            const TaughtLesson& other = lessons.front().year == lesson.year ? lessons[1] : lessons.front();
            conflicts.push_back({TeacherConflict::Kind::elsewhere, teacher, slot, lesson.course, other});
          }
          if (off) conflicts.push_back({TeacherConflict::Kind::unavailable, teacher, slot, lesson.course, {}});
        }
      }
    }
  }
  return conflicts;
}

std::size_t lessonsInConflict(const std::vector<TeacherConflict>& conflicts) {
  // One lesson can appear in several conflicts, through two teachers or two kinds; the set counts
  // its slot once.
  std::set<std::array<int, 3>> lessons;
  for (const TeacherConflict& c : conflicts) lessons.insert({c.lesson.year, c.lesson.day, c.lesson.hour});
  return lessons.size();
}

TeacherWeek teacherWeek(const TimetableModel& model, int teacher) {
  TeacherWeek week;
  // Also bounded by the size of the days array.
  for (int day = 1; day <= model.dayCount && day <= dayCountOfWeek; ++day) {
    TeacherDay& today = week.days[static_cast<std::size_t>(day)];
    int first = 0;
    int last = 0;
    for (int hour = 1; hour <= model.hourCount; ++hour) {
      if (lessonsAt(model, teacher, day, hour).empty()) continue;
      ++today.hours;
      if (first == 0) first = hour;
      last = hour;
    }
    // Lessons at hours 1, 2 and 5 span 5 hours and fill 3, leaving 2 gaps. A day without lessons
    // keeps 0.
    if (first > 0) today.gaps = last - first + 1 - today.hours;
    week.hours += today.hours;
    week.gaps += today.gaps;
  }
  return week;
}

}  // namespace orario
