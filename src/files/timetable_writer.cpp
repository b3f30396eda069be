// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/shown_name.h"
#include "files/file_replacement.h"
#include "files/teachers_block.h"
#include "files/timetable_file.h"

namespace orario {

namespace {

constexpr const char* lineEnd = "\r\n";

// A sign position (blank or "-"), the digits, one blank.
// GCC 12 at -O3 sees an overlapping copy in the string concatenation below
// that cannot happen (its own std::string, inlined) and warns -Wrestrict.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string padded(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::string bare(int value) { return std::to_string(value); }

// A name is written between double quotes, which keep its commas and blanks.
// A name that holds a double quote can only have come from an unquoted
// field, so it goes back unquoted: quoted, its quote would end the text
// early and move every later field. Such a name holds no comma and no
// leading blank; a trailing blank (left by keeping the first three
// characters) would be dropped on reading, so a fourth character follows
// it, which the reader drops in turn.
std::string storedName(const std::string& name) {
  if (name.find('"') == std::string::npos) return '"' + name + '"';
  if (name.size() == 3 && name.back() == ' ') return name + ".";
  return name;
}

void addLine(std::string& text, std::string_view line) {
  text += line;
  text += lineEnd;
}

}  // namespace

std::string formatTimetable(const TimetableModel& model) {
  std::string text;
  addLine(text, "Num Anni, Num; Ore; ");
  addLine(text, bare(model.yearCount) + "," + bare(model.hourCount));
  addLine(text, "Numero Corsi");
  addLine(text, padded(model.courseCount));
  addLine(text, "Den, Cur A, Cur B, Num Ore, Colore");
  for (int i = 1; i <= model.courseCount; ++i) {
    const Course* found = findCourse(model, i);
    const Course course = found ? *found : Course{};
    addLine(text, storedName(course.name) + "," + bare(course.yearA) + "," + bare(course.yearB) + "," +
                      bare(course.hoursLeft) + "," + bare(course.colour));
  }
  addLine(text, "&&");
  for (int section = 1; section <= 2; ++section) {
    for (int year = 1; year <= model.yearCount; ++year) {
      for (int day = 1; day <= model.dayCount; ++day) {
        for (int hour = 1; hour <= model.hourCount; ++hour) {
          addLine(text, padded(model.timetable.get(year, day, hour, section)));
        }
      }
    }
  }
  return text + formatTeachersBlock(model);
}

void writeTimetableFile(const TimetableModel& model, const std::string& fileName, std::optional<FileStamp>* written) {
  // The old file is given up only once the new one is safely on disk.
  replaceFile(fileName, formatTimetable(model), "writeTimetableFile (" + shownName(fileName) + ")", written);
}

}  // namespace orario
