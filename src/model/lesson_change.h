// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "base/int16.h"
#include "model/timetable_model.h"

namespace orario {

// What one edit did to the timetable: enough to take it back and to do it
// again, and no more than that (a few numbers, never a copy of the tables).
struct LessonChange {
  enum class Kind : std::uint8_t { placed, moved, removed };
  Kind kind = Kind::placed;
  int16 course = 0;
  Slot from{};  // moved, removed: where the lesson was
  Slot to{};    // placed, moved: where it went
  // moved, removed: what the section-B twin of `from` held when it was
  // cleared. The course itself in a timetable that keeps its twins; a file
  // written by hand may have put anything there, and taking the change back
  // puts back what was there.
  int16 clearedTwin = 0;
  bool operator==(const LessonChange&) const = default;
};

// The changes, described before they are made: each reads what it needs of
// the timetable as it is.
LessonChange placementOf(int16 course, Slot to);
LessonChange moveOf(const TimetableModel& model, int16 course, Slot from, Slot to);
// The lesson at a section-A slot taken out.
LessonChange removalOf(const TimetableModel& model, Slot slot);

// Puts the timetable back as it was before the change; the timetable must
// be as the change left it.
void takeBack(TimetableModel& model, const LessonChange& change);
// Makes the change again on the timetable as it was before it.
void makeAgain(TimetableModel& model, const LessonChange& change);

}  // namespace orario
