// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "files/printed_from.h"
#include "model/timetable_model.h"

namespace orario {

// The timetable as one self-contained HTML page to print, a sheet to pin on
// a wall for each class: "Classe 1ª A", "Classe 2ª A", ..., then section
// B's, each with the days as columns and the lessons as rows filling an A4
// landscape sheet, each lesson's course name in its print colour; then a
// sheet for each teacher, titled with the name, each lesson as its class
// and course ("2ª A MAT"), the hours the teacher cannot teach shaded, the
// hours taught and the gaps of each day and of the week at its foot; then a
// sheet of its own with the course list and the hours left. Where so many
// rows would shrink the letters below a legible size, a class or the list
// goes on over as many sheets as it needs. The heading, when given, heads
// every sheet and the file's name and the day are at its foot. No script,
// no file beside it; UTF-8.
std::string formatHtmlTimetable(const TimetableModel& model, const PrintedFrom& printedFrom);

}  // namespace orario
