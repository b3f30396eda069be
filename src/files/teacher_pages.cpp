// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/teacher_pages.h"

#include "model/teacher_rules.h"
#include "model/week_words.h"
#include "screen/cp437.h"

namespace orario {

// Turns the teachers, courses and school words of the model into the text shown in print, each
// function building its result afresh from its arguments and leaving the model as it was.
std::vector<TeacherCell> teacherCells(const TimetableModel& model, int teacher, int day, int hour) {
  std::vector<TeacherCell> cells;
  for (const TaughtLesson& lesson : lessonsAt(model, teacher, day, hour)) {
    const Course* course = findCourse(model, lesson.course);
    // A lesson whose course findCourse does not find is left out, so there may be fewer cells than
    // lessons.
    if (course == nullptr) continue;
    cells.push_back({className(lesson.year) + " " + utf8FromCp437(course->name), course->colour});
  }
  return cells;
}

std::string courseTeacherNames(const TimetableModel& model, int course) {
  std::string names;
  for (const int teacher : teachersOf(model, course)) {
    if (!names.empty()) names += "; ";
    // The numbers index model.teachers directly, so they count from 0.
    names += model.teachers[static_cast<std::size_t>(teacher)].name;
  }
  return names;
}

std::string schoolHeading(const School& school) {
  if (school.year.empty()) return school.name;
  const std::string year = "a.s. " + school.year;
  return school.name.empty() ? year : school.name + ", " + year;
}

std::string hoursText(int hours) { return std::to_string(hours) + (hours == 1 ? " ora" : " ore"); }
std::string gapsText(int gaps) { return std::to_string(gaps) + (gaps == 1 ? " buca" : " buche"); }

}  // namespace orario
