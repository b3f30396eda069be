// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_export.h"

#include "files/teacher_pages.h"
#include "files/timetable_classes.h"

namespace orario {

namespace {

// Builds the table in one string, walking the classes in the order classesOf gives, then days,
// then hours, with a row wherever lessonAt finds a course. Course and teacher names pass through
// csvField; the numbers and the section letter are written bare. Whether there are teachers is
// settled once, so header and rows agree on their columns.
constexpr const char* lineEnd = "\r\n";

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    // The name 5"A becomes "5""A": undoubled, the inner quote would end the field.
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string formatCsvLessons(const TimetableModel& model) {
  // A timetable without teachers keeps the columns it always had.
  const bool withTeachers = !model.teachers.empty();
  std::string out = std::string("sezione,anno,giorno,ora,corso") + (withTeachers ? ",docenti" : "") + lineEnd;
  for (const SchoolClass& schoolClass : classesOf(model)) {
    for (int day = 1; day <= dayCountOfWeek; ++day) {
      for (int hour = 1; hour <= model.hourCount; ++hour) {
        const Course* course = lessonAt(model, schoolClass, day, hour);
        if (course == nullptr) continue;
        out += std::string(sectionLetter(schoolClass.section)) + "," + std::to_string(schoolClass.year) + "," +
               std::to_string(day) + "," + std::to_string(hour) + "," + csvField(utf8FromCp437(course->name));
        if (withTeachers) {
          const int number = model.timetable.get(schoolClass.year, day, hour, static_cast<int>(schoolClass.section));
          // The comma goes out even before an empty list of names, keeping six columns.
          out += "," + csvField(courseTeacherNames(model, number));
        }
        out += lineEnd;
      }
    }
  }
  return out;
}

}  // namespace orario
