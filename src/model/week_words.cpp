// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/week_words.h"

#include <array>

namespace orario {

// Builds the Italian words for days, hours and classes; dayHeading starts from dayName, so a day
// outside 1 to 6 is empty in both.
std::string dayName(int day) {
  static constexpr std::array<const char*, dayCountOfWeek + 1> days = {"",        "lunedì",  "martedì", "mercoledì",
                                                                       "giovedì", "venerdì", "sabato"};
  return day >= 1 && day <= dayCountOfWeek ? days[static_cast<std::size_t>(day)] : "";
}

// For day 1, 'l' - 'a' + 'A' gives 'L'; the accented end of the word is left alone.
std::string dayHeading(int day) {
  std::string heading = dayName(day);
  // Every day's name begins with an ASCII letter.
  if (!heading.empty()) heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
  return heading;
}

std::string hourName(int hour) { return std::to_string(hour) + "ª ora"; }

std::string className(int year, Section section) {
  return std::to_string(year) + "ª " + (section == Section::B ? "B" : "A");
}

}  // namespace orario
