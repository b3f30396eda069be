#pragma once

#include <string>

#include "model/timetable_model.h"

namespace orario {

// What the foot of every printed page says the timetable is: the file it
// was read from, as the user named it, and the day the page was made
// ("25/12/2026").
struct PrintedFrom {
  std::string fileName;
  std::string date;
};

// The timetable as one self-contained HTML page to print, a sheet to pin on
// a wall for each class: "Classe 1ª A", "Classe 2ª A", ..., then section
// B's, each with the days as columns and the lessons as rows filling an A4
// landscape sheet, each lesson's course name in its print colour; then a
// sheet of its own with the course list and the hours left. No script, no
// file beside it; UTF-8.
std::string formatHtmlTimetable(const TimetableModel& model, const PrintedFrom& printedFrom);

}  // namespace orario
