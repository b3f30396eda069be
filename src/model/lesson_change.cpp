// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/lesson_change.h"

namespace orario {

namespace {

// Builds records of single edits to the timetable and replays them in either direction. The three
// describing functions read the twin's cell before the edit overwrites it, so a record holds what
// undoing needs. Undo writes the cells and the course's count of hours left directly from the
// record, while redo goes through the model's own placing, moving and removing functions.
void setCell(TimetableModel& model, Slot slot, Section section, int16 course) {
  model.timetable.set(slot.year, slot.day, slot.hour, static_cast<int>(section), course);
}

// A course number that findCourse does not know changes nothing. The sum is brought back into 16
// bits by wrap16.
void addHours(TimetableModel& model, int16 course, int hours) {
  if (Course* c = findCourse(model, course)) c->hoursLeft = wrap16(c->hoursLeft + hours);
}

// The lesson back in its old section-A cell, and its twin's cell as it was.
void putBack(TimetableModel& model, const LessonChange& change) {
  setCell(model, change.from, Section::A, change.course);
  if (hasSectionB(model, change.course)) {
    // Restores the recorded content rather than the course number, since the twin's cell may have
    // held something else before it was cleared.
    setCell(model, mirrorSlot(model, change.course, change.from), Section::B, change.clearedTwin);
  }
}

// The lesson out of its new section-A cell and out of its twin.
void takeOut(TimetableModel& model, const LessonChange& change) {
  setCell(model, change.to, Section::A, 0);
  if (hasSectionB(model, change.course)) setCell(model, mirrorSlot(model, change.course, change.to), Section::B, 0);
}

// Gives 0 for a course without section B; putBack makes the same test, so that 0 is never written
// into a cell.
int16 twinOf(const TimetableModel& model, int16 course, Slot slot) {
  return hasSectionB(model, course) ? courseAt(model, mirrorSlot(model, course, slot), Section::B) : int16(0);
}

}  // namespace

LessonChange placementOf(int16 course, Slot to) { return {LessonChange::Kind::placed, course, Slot{}, to, 0}; }

LessonChange moveOf(const TimetableModel& model, int16 course, Slot from, Slot to) {
  return {LessonChange::Kind::moved, course, from, to, twinOf(model, course, from)};
}

LessonChange removalOf(const TimetableModel& model, Slot slot) {
  const int16 course = courseAt(model, slot, Section::A);
  return {LessonChange::Kind::removed, course, slot, Slot{}, twinOf(model, course, slot)};
}

void takeBack(TimetableModel& model, const LessonChange& change) {
  switch (change.kind) {
    case LessonChange::Kind::placed:
      // The cells a placement took were free: the rules place only there.
      takeOut(model, change);
      // Taking a placement back returns one hour to the course; taking a removal back uses one up
      // again. A move leaves the count alone.
      addHours(model, change.course, 1);
      break;
    case LessonChange::Kind::moved:
      takeOut(model, change);
      putBack(model, change);
      break;
    case LessonChange::Kind::removed:
      putBack(model, change);
      addHours(model, change.course, -1);
      break;
  }
}

void makeAgain(TimetableModel& model, const LessonChange& change) {
  switch (change.kind) {
    case LessonChange::Kind::placed:
      placeLesson(model, change.course, change.to);
      break;
    case LessonChange::Kind::moved:
      moveLesson(model, change.course, change.from, change.to);
      break;
    case LessonChange::Kind::removed:
      removeLesson(model, change.from);
      break;
  }
}

}  // namespace orario
