// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/timetable_model.h"

namespace orario::e2e {

// The largest timetable the program takes: 49 courses, four years of ten
// lessons a day (grids down to row 49, so a 50-row console), about half of
// every course's hours placed, and courses that share section-B years so
// that some free cells are marked red. Always the same one.
TimetableModel largestTimetable();
// The same courses with a teacher for every course, as a school has them:
// one teacher for each subject, teaching it in every year, each name the
// longest a name may be (30 characters, accents included), every other
// teacher with a day off; about half of every course's hours placed where
// the teachers allow it, so that no lesson is in conflict. Always the same.
TimetableModel largestTimetableWithTeachers();

// One like it of `years` of `hours` lessons and `courses` courses (at most
// thirteen a year), half their hours placed: the largest is (4, 10, 49).
TimetableModel sizedTimetable(int16 years, int16 hours, int16 courses);

// Places about half of every course's hours left, each lesson in a free
// cell of its year whose section-B twin is free too and where none of its
// teachers is in another class or off, as the editor would.
void placeHalfTheHours(TimetableModel& model, unsigned seed);

}  // namespace orario::e2e
