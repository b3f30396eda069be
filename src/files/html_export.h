#pragma once

#include <string>

#include "model/timetable_model.h"

namespace orario {

// The timetable as one self-contained HTML page to print: a table per class
// (section A year 1, 2, ..., then section B) with the days as columns and the
// lessons as rows, each lesson's course name in its print colour; then the
// course list with the hours left. Printed, every class takes a page of its
// own and the course list, an aid to editing, is left out. No script, no
// file beside it; UTF-8.
std::string formatHtmlTimetable(const TimetableModel& model);

}  // namespace orario
