#include "largest_timetable.h"

#include <array>
#include <random>

namespace orario::e2e {

void placeHalfTheHours(TimetableModel& model, unsigned seed) {
  if (model.hourCount <= 0) return;
  std::mt19937 random(seed);
  for (int16 k = 1; k <= model.courseCount; ++k) {
    const Course& course = model.courses[static_cast<std::size_t>(k)];
    const int toPlace = course.hoursLeft / 2;
    for (int placed = 0, tries = 0; placed < toPlace && tries < 1000; ++tries) {
      const Slot slot{course.yearA, static_cast<int16>(random() % 6 + 1),
                      static_cast<int16>(random() % static_cast<unsigned>(model.hourCount) + 1)};
      if (courseAt(model, slot, Section::A) != 0) continue;
      if (course.yearB > 0 && courseAt(model, mirrorSlot(model, k, slot), Section::B) != 0) continue;
      placeLesson(model, k, slot);
      ++placed;
    }
  }
}

TimetableModel largestTimetable() { return sizedTimetable(4, 10, 49); }

TimetableModel sizedTimetable(int16 years, int16 hours, int16 courses) {
  constexpr int16 weeklyHours = 4;
  static const std::array<const char*, 13> subjects = {"ITA", "MAT", "ING", "STO", "GEO", "SCI", "FIS",
                                                       "CHI", "ART", "MUS", "TEC", "INF", "LAT"};
  TimetableModel model;
  resetModel(model, years, hours, courses);
  for (int16 k = 1; k <= courses; ++k) {
    Course& course = model.courses[static_cast<std::size_t>(k)];
    course.name = subjects[static_cast<std::size_t>((k - 1) / years) % subjects.size()];
    course.yearA = static_cast<int16>((k - 1) % years + 1);
    // A third run with the next year of section B, a third with their own.
    course.yearB = k % 3 == 0 ? static_cast<int16>(course.yearA % years + 1) : k % 3 == 1 ? course.yearA : int16{0};
    course.hoursLeft = weeklyHours;
    course.colour = static_cast<int16>(k % 15 + 1);
  }
  placeHalfTheHours(model, 49);
  return model;
}

}  // namespace orario::e2e
