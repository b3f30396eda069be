// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/timetable_model.h"
#include "screen/cp437.h"  // utf8FromCp437, for the exports

namespace orario {

// One class of the school: a year of a section, with its own week grid.
struct SchoolClass {
  Section section = Section::A;
  int16 year = 0;
};

// Every class in the order a printout takes them: section A year 1, 2, ...,
// then section B. Both sections have every year, as on the screen.
std::vector<SchoolClass> classesOf(const TimetableModel& model);

// The course holding a class's lesson cell, or nullptr for a free cell.
const Course* lessonAt(const TimetableModel& model, SchoolClass schoolClass, int day, int hour);

// "A" or "B".
const char* sectionLetter(Section section);


// A text as the system or the user gave it, in the user's charset (a file
// name, a heading): kept where it is UTF-8, each other byte shown as
// U+FFFD, so that a page or a workbook stays UTF-8.
std::string utf8FromUserText(std::string_view bytes);

// As a school names a class on its printed page: "1ª A".
std::string className(SchoolClass schoolClass);

}  // namespace orario
