// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/int16.h"
#include "model/teacher_rules.h"
#include "model/timetable_model.h"

namespace orario {

// A lesson a teacher of its course cannot give: the teacher is in another
// class at the same time, or cannot teach then. A timetable read from a file
// edited elsewhere may hold such lessons; the editor's rules make none.
struct TeacherConflict {
  enum class Kind : std::uint8_t { elsewhere, unavailable };
  Kind kind = Kind::elsewhere;
  int teacher = 0;          // index into model.teachers
  Slot lesson{};            // the lesson's section-A slot
  int16 course = 0;         // its course
  TaughtLesson other{};     // elsewhere: the teacher's first other lesson then
  bool operator==(const TeacherConflict&) const = default;
};

// Every conflict, by day, hour, teacher (in list order), the lesson's year,
// and for one lesson and teacher another class before the hours off.
std::vector<TeacherConflict> teacherConflicts(const TimetableModel& model);
// How many lessons (section-A cells) the conflicts are about.
std::size_t lessonsInConflict(const std::vector<TeacherConflict>& conflicts);

// A teacher's day: the hours with a lesson, and the gaps, the hours without
// one between two lessons of the day.
struct TeacherDay {
  int hours = 0;
  int gaps = 0;
  bool operator==(const TeacherDay&) const = default;
};

struct TeacherWeek {
  std::array<TeacherDay, dayCountOfWeek + 1> days{};  // 1 = Monday ... 6; 0 unused
  int hours = 0;
  int gaps = 0;
  bool operator==(const TeacherWeek&) const = default;
};

TeacherWeek teacherWeek(const TimetableModel& model, int teacher);

}  // namespace orario
