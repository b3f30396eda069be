// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/int16.h"

namespace orario {

// An hour a teacher cannot teach: a day (1 = Monday ... 6) and an hour of
// it, or hour 0 for the whole day (the day off).
struct TimeOff {
  int16 day = 0;
  int16 hour = 0;
  auto operator<=>(const TimeOff&) const = default;
};

constexpr int16 wholeDay = 0;

// A teacher, known by name. Courses and hours off are kept ascending and
// without repeats, so that two equal teachers compare equal.
struct Teacher {
  std::string name;                 // UTF-8, as typed or read (see teacherNameProblem)
  std::vector<int16> courses;       // course numbers
  std::vector<TimeOff> unavailable;
  bool operator==(const Teacher&) const = default;
};

// The school's own words for the printed pages; both may be empty.
struct School {
  std::string name;  // "Scuola Media Statale G. Verdi"
  std::string year;  // "2026/27"
  bool operator==(const School&) const = default;
  bool empty() const { return name.empty() && year.empty(); }
};

constexpr std::size_t longestTeacherName = 30;
constexpr std::size_t longestSchoolName = 60;
constexpr std::size_t longestSchoolYear = 20;

// What is wrong with a text as a name, counted in characters, not bytes.
enum class NameProblem : std::uint8_t {
  none,
  empty,
  tooLong,
  outerBlank,  // a blank at either end: names are kept trimmed
  comma,       // commas separate the names where they are typed
  quote,       // the file keeps names between double quotes
  control,     // a line end, a tab or any other control character
  notUtf8,
};

// A teacher's name: 1 to 30 characters, no blank at either end, no comma,
// no double quote, no control character.
NameProblem teacherNameProblem(std::string_view name);
// The school's name or year: up to `longest` characters, possibly none;
// commas allowed.
NameProblem schoolTextProblem(std::string_view text, std::size_t longest);

// Keeps the courses and the hours off ascending, each once.
void tidyTeacher(Teacher& teacher);

}  // namespace orario
