// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/day_names.h"

#include <array>

#include "model/timetable_model.h"

namespace orario {

std::string_view dayName(int day) {
  static constexpr std::array<std::string_view, dayCountOfWeek + 1> names = {
      "", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"};
  return day >= 1 && day <= dayCountOfWeek ? names[static_cast<std::size_t>(day)] : "";
}

std::string dayHeading(int day) {
  std::string heading(dayName(day));
  // Every day's name begins with an ASCII letter.
  if (!heading.empty()) heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
  return heading;
}

}  // namespace orario
