// SPDX-License-Identifier: GPL-3.0-or-later
#include "largest_timetable.h"

#include <array>
#include <random>
#include <string>

#include "model/teacher_rules.h"

namespace orario::e2e {

// Draws random cells for each course in turn and keeps those checkPlacement allows. The seed fixes
// the result: mt19937 gives the same numbers everywhere, and plain % avoids the library's
// distributions, whose results may differ between implementations.
void placeHalfTheHours(TimetableModel& model, unsigned seed) {
  // The hour is drawn modulo hourCount, so zero must not get past here.
  if (model.hourCount <= 0) return;
  std::mt19937 random(seed);
  for (int16 k = 1; k <= model.courseCount; ++k) {
    const Course& course = model.courses[static_cast<std::size_t>(k)];
    // Rounds down: 4 hours left give 2 to place, 5 also give 2.
    const int toPlace = course.hoursLeft / 2;
    // Successful draws count as tries too; a course that finds too few allowed cells in 1000 draws
    // keeps fewer lessons, and the loop still ends.
    for (int placed = 0, tries = 0; placed < toPlace && tries < 1000; ++tries) {
      const Slot slot{course.yearA, static_cast<int16>(random() % 6 + 1),
                      static_cast<int16>(random() % static_cast<unsigned>(model.hourCount) + 1)};
      if (!checkPlacement(model, k, slot).allowed()) continue;
      placeLesson(model, k, slot);
      ++placed;
    }
  }
}

namespace {

const std::array<const char*, 13> subjects = {"ITA", "MAT", "ING", "STO", "GEO", "SCI", "FIS",
                                              "CHI", "ART", "MUS", "TEC", "INF", "LAT"};

// The courses of a school of that size, none placed.
TimetableModel schoolCourses(int16 years, int16 hours, int16 courses) {
  constexpr int16 weeklyHours = 4;
  TimetableModel model;
  resetModel(model, years, hours, courses);
  for (int16 k = 1; k <= courses; ++k) {
    Course& course = model.courses[static_cast<std::size_t>(k)];
    // Each run of `years` courses shares a subject: with 4 years, courses 1 to 4 are ITA, 5 to 8
    // MAT, and 49 alone is LAT. From the fourteenth run on, names repeat.
    course.name = subjects[static_cast<std::size_t>((k - 1) / years) % subjects.size()];
    course.yearA = static_cast<int16>((k - 1) % years + 1);
    // A third run with the next year of section B, a third with their own.
    course.yearB = k % 3 == 0 ? static_cast<int16>(course.yearA % years + 1) : k % 3 == 1 ? course.yearA : int16{0};
    course.hoursLeft = weeklyHours;
    course.colour = static_cast<int16>(k % 15 + 1);
  }
  return model;
}

}  // namespace

TimetableModel largestTimetable() { return sizedTimetable(4, 10, 49); }

TimetableModel sizedTimetable(int16 years, int16 hours, int16 courses) {
  TimetableModel model = schoolCourses(years, hours, courses);
  placeHalfTheHours(model, 49);
  return model;
}

TimetableModel largestTimetableWithTeachers() {
  TimetableModel model = schoolCourses(4, 10, 49);
  for (std::size_t subject = 0; subject < subjects.size(); ++subject) {
    Teacher teacher;
    // "Niccolò Santangelo Ferrè (ITA)": 30 characters, two of them accented.
    teacher.name = "Niccol\u00F2 Santangelo Ferr\u00E8 (" + std::string(subjects[subject]) + ")";
    for (int16 k = 1; k <= model.courseCount; ++k) {
      if (model.courses[static_cast<std::size_t>(k)].name == subjects[subject]) teacher.courses.push_back(k);
    }
    // Even indexes get a whole day off, days 1 to 6 in turn: index 10 has day 6, index 12 day 1
    // again.
    if (subject % 2 == 0) teacher.unavailable.push_back({static_cast<int16>(subject / 2 % 6 + 1), wholeDay});
    model.teachers.push_back(teacher);
  }
  model.school = {"Istituto Comprensivo Statale \u00ABNiccol\u00F2 Tommaseo\u00BB", "2026/27"};
  // Must follow the loop above, so that the placement check sees every teacher's courses and day
  // off.
  placeHalfTheHours(model, 49);
  return model;
}

}  // namespace orario::e2e
