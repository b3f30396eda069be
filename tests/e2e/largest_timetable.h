#pragma once

#include "model/timetable_model.h"

namespace orario::e2e {

// The largest timetable the program takes: 49 courses, four years of ten
// lessons a day (grids down to row 49, so a 50-row console), about half of
// every course's hours placed, and courses that share section-B years so
// that some free cells are marked red. Always the same one.
TimetableModel largestTimetable();
// One like it of `years` of `hours` lessons and `courses` courses (at most
// thirteen a year), half their hours placed: the largest is (4, 10, 49).
TimetableModel sizedTimetable(int16 years, int16 hours, int16 courses);

// Places about half of every course's hours left, each lesson in a free
// cell of its year whose section-B twin is free too, as the editor would.
void placeHalfTheHours(TimetableModel& model, unsigned seed);

}  // namespace orario::e2e
