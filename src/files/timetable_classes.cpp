// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/timetable_classes.h"

#include <array>
#include <cstdint>

#include "model/week_words.h"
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

std::string utf8FromUserText(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    bool whole = length > 0 && i + length <= bytes.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 2;
    if (whole) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string className(SchoolClass schoolClass) { return className(schoolClass.year, schoolClass.section); }

}  // namespace orario
