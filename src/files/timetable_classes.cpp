// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/timetable_classes.h"

#include <array>
#include <cstdint>

#include "base/utf8.h"
#include "model/week_words.h"
#include "screen/cp437.h"

namespace orario {

// Lists the classes of the model, looks up the course in a class's cell and prepares class names
// and user text for output, each function working from its arguments alone.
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
  while (!bytes.empty()) {
    const DecodedCharacter decoded = decodeUtf8Character(bytes);
    if (decoded.status == DecodedCharacter::Status::complete) {
      out.append(bytes.substr(0, decoded.length));
      bytes.remove_prefix(decoded.length);
    } else {
      // U+FFFD in UTF-8. Only one byte is dropped for it, so a broken sequence gives one mark for
      // each byte that starts no complete character, and a good character right after it is kept.
      out += "\xEF\xBF\xBD";
      bytes.remove_prefix(1);
    }
  }
  return out;
}

std::string className(SchoolClass schoolClass) { return className(schoolClass.year, schoolClass.section); }

}  // namespace orario
