#include "files/timetable_classes.h"

#include <cstdint>

#include "screen/cp437.h"

namespace orario {

std::vector<SchoolClass> classesOf(const TimetableModel& model) {
  std::vector<SchoolClass> classes;
  for (const Section section : {Section::A, Section::B}) {
    for (int year = 1; year <= model.yearCount; ++year) classes.push_back({section, static_cast<int16>(year)});
  }
  return classes;
}

const Course* lessonAt(const TimetableModel& model, SchoolClass schoolClass, int day, int hour) {
  return findCourse(model, model.timetable.get(schoolClass.year, day, hour, static_cast<int>(schoolClass.section)));
}

const char* sectionLetter(Section section) { return section == Section::A ? "A" : "B"; }

}  // namespace orario
