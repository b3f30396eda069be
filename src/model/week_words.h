// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/timetable_model.h"

namespace orario {

// How the school names its week, in Italian.

// "lunedì" ... "sabato"; "" for no day.
std::string dayName(int day);
// "2ª ora".
std::string hourName(int hour);
// "2ª A".
std::string className(int year, Section section = Section::A);

}  // namespace orario
