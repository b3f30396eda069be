#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "model/availability_change.h"
#include "model/lesson_change.h"
#include "model/timetable_model.h"

namespace orario {

// One step of the history: a lesson placed, moved or removed, or a
// teacher's hours changed.
using EditStep = std::variant<LessonChange, AvailabilityChange>;

// The changes made to the timetable since it was read, oldest first: those
// before `done` are in the timetable, those from `done` on were taken back
// and can be made again. A timetable read starts a new one.
struct EditHistory {
  std::vector<EditStep> changes;
  std::size_t done = 0;
};

// A change just made: the ones taken back before it cannot be made again.
void remember(EditHistory& history, const EditStep& change);
// Takes the last change in the timetable back; false when there is none.
[[nodiscard]] bool undoLast(TimetableModel& model, EditHistory& history);
// Makes the last change taken back again; false when there is none.
[[nodiscard]] bool redoNext(TimetableModel& model, EditHistory& history);

}  // namespace orario
