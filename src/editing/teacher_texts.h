// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/teacher_week.h"
#include "model/timetable_model.h"

namespace orario {

// What is said of the teachers, in Italian and UTF-8.

// The notice after a read that found conflicts: "Attenzione: 2 lezioni in
// conflitto, la prima Rossi Maria lunedì 2ª ora"; without "Attenzione" and
// "la prima" when a long name would not leave it within row 25's 80
// columns; "" when there are none.
std::string conflictNotice(const TimetableModel& model, const std::vector<TeacherConflict>& conflicts);

// One conflict on a line of its own: "lunedì 2ª ora, 1ª A ITA: Rossi Maria
// è anche in 2ª A con MAT"; "sabato 1ª ora, 2ª A ART: Bianchi Luca non è
// disponibile il sabato".
std::string conflictLine(const TimetableModel& model, const TeacherConflict& conflict);

// A teacher's week in one line: "Rossi Maria: 12 ore, 2 buche; lunedì
// 3 ore e 1 buca, martedì 2 ore, mercoledì libero, ...".
std::string teacherWeekLine(const TimetableModel& model, int teacher);

}  // namespace orario
