// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/timetable_model.h"

namespace orario {

// How the school names its week, in Italian.

// "lunedì" ... "sabato" for days 1 ... 6, as a sentence says them; "" for
// any other day.
std::string dayName(int day);
// The same as a heading writes them: "Lunedì" ... "Sabato".
std::string dayHeading(int day);
// "2ª ora".
std::string hourName(int hour);
// "2ª A".
std::string className(int year, Section section = Section::A);

}  // namespace orario
