// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "base/int16.h"
#include "model/timetable_model.h"

namespace orario {

// What the printed pages and the sheets say of the teachers, in UTF-8.

// A teacher's lesson at an hour, as the teacher's page shows it: the class
// and the course, "2ª A MAT", in the course's colour.
struct TeacherCell {
  std::string text;
  int16 colour = 0;
};

// The teacher's lessons at an hour of a day, by class: more than one only
// where a file edited elsewhere holds a conflict.
std::vector<TeacherCell> teacherCells(const TimetableModel& model, int teacher, int day, int hour);

// The teachers of a course by name, "Rossi Maria; Bianchi Luca"; "" for none.
std::string courseTeacherNames(const TimetableModel& model, int course);

// The school's heading of the printed pages: "Scuola Media G. Verdi, a.s.
// 2026/27", either part alone when the other is not given, "" for none.
std::string schoolHeading(const School& school);

// "1 ora", "3 ore"; "1 buca", "2 buche".
std::string hoursText(int hours);
std::string gapsText(int gaps);

}  // namespace orario
