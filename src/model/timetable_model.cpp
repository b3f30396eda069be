// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/timetable_model.h"

#include <algorithm>
#include <limits>

namespace orario {

// Changes the timetable while keeping three things in step: a lesson's section-A cell, its twin in
// section B and its course's hours left. mayPlace makes the tests and placeLesson repeats none of
// them, so the test has to come first. Twins are found through mirrorSlot, and lessons are written
// through Timetable::set, which drops writes at index 0 or outside the table. That spare index
// lets numbers from 1 serve as they are: 4 years and 4 hours take 5 * 7 * 5 * 3 = 525 cells.
Timetable::Timetable(int16 years, int16 hours)
    : years_(years),
      hours_(hours),
      cells_(static_cast<std::size_t>(years + 1) * days * static_cast<std::size_t>(hours + 1) * sections, 0) {}

void Timetable::set(int year, int day, int hour, int section, int16 course) {
  // Index 0 of every dimension stays 0 for the life of the table.
  if (!inside(year, day, hour, section) || year == 0 || day == 0 || hour == 0 || section == 0) return;
  cells_[index(year, day, hour, section)] = course;
}

void resetModel(TimetableModel& model, int16 yearCount, int16 hourCount, int16 courseCount) {
  model.yearCount = yearCount;
  model.hourCount = hourCount;
  model.dayCount = dayCountOfWeek;
  model.courseCount = courseCount;
  model.courses = CourseTable(static_cast<std::size_t>(courseCount) + 1);
  model.timetable = Timetable(yearCount, hourCount);
  model.teachers.clear();
  model.school = School{};
}

Course* findCourse(TimetableModel& model, int course) {
  // The const overload makes the range checks; const may be cast away because the model came in
  // non-const.
  return const_cast<Course*>(findCourse(static_cast<const TimetableModel&>(model), course));
}

Slot mirrorSlot(const TimetableModel& model, int16 course, Slot slot) {
  const Course* c = findCourse(model, course);
  if (c == nullptr) return slot;
  // Only the year shifts: with yearA 1 and yearB 3, a slot in year 1 has its twin in year 1 + 3 -
  // 1 = 3, same day and hour.
  return Slot{wrap16(slot.year + c->yearB - c->yearA), slot.day, slot.hour};
}

namespace {

void setCell(TimetableModel& model, Slot slot, Section section, int16 course) {
  model.timetable.set(slot.year, slot.day, slot.hour, static_cast<int>(section), course);
}

}  // namespace

bool hasSectionB(const TimetableModel& model, int course) {
  const Course* c = findCourse(model, course);
  return c != nullptr && c->yearB > 0;
}

bool twinTaken(const TimetableModel& model, int16 course, Slot slot) {
  return hasSectionB(model, course) && courseAt(model, mirrorSlot(model, course, slot), Section::B) > 0;
}

bool inCourseYear(const TimetableModel& model, int16 course, Slot slot) {
  const Course* c = findCourse(model, course);
  if (c == nullptr || slot.year != c->yearA || slot.year < 1 || slot.year > model.yearCount) return false;
  return slot.day >= 1 && slot.day <= model.dayCount && slot.hour >= 1 && slot.hour <= model.hourCount;
}

bool mayPlace(const TimetableModel& model, int16 course, Slot slot) {
  // Must come before the cells are read: a slot outside the table reads as 0 and would pass for
  // free.
  if (!inCourseYear(model, course, slot)) return false;
  return courseAt(model, slot, Section::A) == 0 && !twinTaken(model, course, slot);
}

void placeLesson(TimetableModel& model, int16 course, Slot slot) {
  // Not stopped at 0: a course with no hours left goes to -1.
  if (Course* c = findCourse(model, course)) c->hoursLeft = wrap16(c->hoursLeft - 1);
  setCell(model, slot, Section::A, course);
  if (hasSectionB(model, course)) setCell(model, mirrorSlot(model, course, slot), Section::B, course);
}

// Hours left stay as they are, since the lesson is only moved. The two slots must differ, because
// the old one is cleared last.
void moveLesson(TimetableModel& model, int16 course, Slot from, Slot to) {
  setCell(model, to, Section::A, course);
  setCell(model, from, Section::A, 0);
  if (hasSectionB(model, course)) {
    setCell(model, mirrorSlot(model, course, to), Section::B, course);
    setCell(model, mirrorSlot(model, course, from), Section::B, 0);
  }
}

int16 removeLesson(TimetableModel& model, Slot slot) {
  const int16 k = courseAt(model, slot, Section::A);
  if (k <= 0) return 0;
  Course* c = findCourse(model, k);
  // One hour more would not fit in the count: the lesson stays.
  if (c != nullptr && c->hoursLeft == std::numeric_limits<int16>::max()) return 0;
  // A number that no course has is still cleared from its cell, with no count to give back.
  if (c != nullptr) ++c->hoursLeft;
  setCell(model, slot, Section::A, 0);
  if (hasSectionB(model, k)) setCell(model, mirrorSlot(model, k, slot), Section::B, 0);
  return k;
}

}  // namespace orario
