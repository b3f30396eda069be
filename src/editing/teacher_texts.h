// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/teacher.h"
#include "model/teacher_rules.h"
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

// Why a lesson may not go into a free cell because of a teacher, said on
// row 25 after the press: "Rossi Maria: già in 2ª A con MAT, lunedì 3ª
// ora", "Rossi Maria: non disponibile il lunedì", "Rossi Maria: non
// disponibile lunedì 3ª ora"; "" for any other answer of the check.
std::string placementRefusal(const TimetableModel& model, const PlacementCheck& check, Slot slot);

// A course with its class: "GEO 1ª A".
std::string courseWithClass(const TimetableModel& model, int course);
// Its teachers in list order, as the editor types them: "Rossi Maria,
// Bianchi Luca"; "" for none.
std::string teacherNamesOf(const TimetableModel& model, int course);
// The chosen course in words after the status line: "GEO 1ª A · Rossi
// Maria", the course alone when it has no teachers.
std::string choiceWords(const TimetableModel& model, int course);
// The question of `D`: "Docenti di GEO 1ª A ? ".
std::string teachersQuestion(const TimetableModel& model, int course);
// Why a typed name is refused: "Nome troppo lungo (più di 30 caratteri):
// Rossi...".
std::string nameRefusal(NameProblem problem, const std::string& name);

}  // namespace orario
