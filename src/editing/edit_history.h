// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

#include "model/availability_change.h"
#include "model/lesson_change.h"
#include "model/teacher.h"
#include "model/timetable_model.h"

namespace orario {

// A change of who teaches what: the list of teachers before and after it.
// A school has a few dozen teachers, so a copy of the list is small beside
// what it saves in bookkeeping.
struct TeachersChange {
  std::vector<Teacher> before;
  std::vector<Teacher> after;
  bool operator==(const TeachersChange&) const = default;
};

// One step of the history, taken back or made again as a whole: a lesson
// placed, moved or removed, a teacher's hours changed, or the teachers of a
// course. The lists of a teachers' step are held apart, so that the
// thousands of lesson steps stay a few numbers each.
using EditStep = std::variant<LessonChange, AvailabilityChange, std::shared_ptr<const TeachersChange>>;

// The changes made to the timetable since it was read, oldest first: those
// before `done` are in the timetable, those from `done` on were taken back
// and can be made again. A timetable read starts a new one.
struct EditHistory {
  std::vector<EditStep> changes;
  std::size_t done = 0;
};

// A change just made: the ones taken back before it cannot be made again.
void remember(EditHistory& history, const EditStep& change);
void remember(EditHistory& history, TeachersChange change);
// Takes the last change in the timetable back; false when there is none.
[[nodiscard]] bool undoLast(TimetableModel& model, EditHistory& history);
// Makes the last change taken back again; false when there is none.
[[nodiscard]] bool redoNext(TimetableModel& model, EditHistory& history);

}  // namespace orario
