// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a timetable file: the reader either gives a model whose
// every reference stays inside its tables, and which reads back the same once
// written, or refuses the file with one of its own failure texts. Its
// teachers too.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "files/timetable_file.h"

namespace {

using orario::Course;
using orario::TimetableModel;

void require(bool condition) {
  if (!condition) std::abort();
}

void requireInsideTheTables(const TimetableModel& model) {
  require(model.yearCount >= 0 && model.hourCount >= 0 && model.courseCount >= 0);
  require(model.dayCount == 6);
  require(model.courses.size() == static_cast<std::size_t>(model.courseCount) + 1);
  require(model.courses[0] == Course{});
  for (int i = 1; i <= model.courseCount; ++i) {
    const Course& course = model.courses[static_cast<std::size_t>(i)];
    require(course.name.size() <= 3);
    require(course.yearA >= 1 && course.yearA <= model.yearCount);
    require(course.yearB >= 0 && course.yearB <= model.yearCount);
    require(course.colour >= 0 && course.colour <= 31);
  }
  for (int year = 0; year <= model.yearCount; ++year) {
    for (int day = 0; day <= 6; ++day) {
      for (int hour = 0; hour <= model.hourCount; ++hour) {
        for (int section = 0; section <= 2; ++section) {
          const int course = model.timetable.get(year, day, hour, section);
          require(course >= 0 && course <= model.courseCount);
          if (year == 0 || day == 0 || hour == 0 || section == 0) require(course == 0);
        }
      }
    }
  }
}

// Every teacher as the model keeps one: a name it allows, given to no other,
// courses of the file, hours off inside the week.
void requireTeachersInsideTheTables(const TimetableModel& model) {
  std::set<std::string> names;
  for (const orario::Teacher& teacher : model.teachers) {
    require(orario::teacherNameProblem(teacher.name) == orario::NameProblem::none);
    require(names.insert(teacher.name).second);
    for (const int course : teacher.courses) require(course >= 1 && course <= model.courseCount);
    for (const orario::TimeOff& off : teacher.unavailable) {
      require(off.day >= 1 && off.day <= 6 && off.hour >= 0 && off.hour <= model.hourCount);
    }
  }
  require(orario::schoolTextProblem(model.school.name, orario::longestSchoolName) == orario::NameProblem::none);
  require(orario::schoolTextProblem(model.school.year, orario::longestSchoolYear) == orario::NameProblem::none);
}

bool isReaderFailure(const orario::Failure& failure) {
  static const std::set<std::string> texts = {"Input past end of file", "Overflow", "Subscript out of range",
                                              "Illegal function call", "Out of memory"};
  return texts.count(failure.text()) == 1 && failure.place().starts_with("readTimetableFile (FUZZ.INP, line ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<TimetableModel> model;
  try {
    model = orario::parseTimetable(bytes, "FUZZ.INP");
  } catch (const orario::Failure& failure) {
    require(isReaderFailure(failure));
    return 0;
  }
  requireInsideTheTables(*model);
  requireTeachersInsideTheTables(*model);
  try {
    require(orario::parseTimetable(orario::formatTimetable(*model), "FUZZ.INP") == *model);
  } catch (const orario::Failure&) {
    std::abort();  // the writer's own form refused by the reader
  }
  return 0;
}
