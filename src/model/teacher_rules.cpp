// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/teacher_rules.h"

#include <algorithm>

namespace orario {

// Answers whether a course's lesson may stand in a slot, given its cells and its teachers' other
// lessons and hours off. One path checks a single slot; checkYearPlacements works out the same
// answers for a whole week in one sweep, reusing the buffers of the caller's result. Both must
// apply their tests in the same order, or the marks drawn and the presses accepted would disagree.
// The lookups are binary searches, so each teacher's courses and hours off must be sorted and free
// of repeats.
bool teaches(const Teacher& teacher, int course) {
  return std::binary_search(teacher.courses.begin(), teacher.courses.end(), course);
}

bool dayOff(const Teacher& teacher, int day) {
  // TimeOff compares by day, then hour, so the entry for a whole day, with hour 0, sorts ahead of
  // that day's single hours.
  return std::binary_search(teacher.unavailable.begin(), teacher.unavailable.end(),
                            TimeOff{static_cast<int16>(day), wholeDay});
}

bool unavailableAt(const Teacher& teacher, int day, int hour) {
  return dayOff(teacher, day) || std::binary_search(teacher.unavailable.begin(), teacher.unavailable.end(),
                                                    TimeOff{static_cast<int16>(day), static_cast<int16>(hour)});
}

std::vector<int> teachersOf(const TimetableModel& model, int course) {
  std::vector<int> found;
  for (std::size_t i = 0; i < model.teachers.size(); ++i) {
    if (teaches(model.teachers[i], course)) found.push_back(static_cast<int>(i));
  }
  return found;
}

namespace {

// Calls `each(lesson)` for the teacher's lessons at an hour of a day, by
// year, but `leaving`; stops where it returns true.
template <typename Each>
void forEachLessonAt(const TimetableModel& model, const Teacher& who, int day, int hour, std::optional<Slot> leaving,
                     Each each) {
  for (int year = 1; year <= model.yearCount; ++year) {
    const Slot slot{static_cast<int16>(year), static_cast<int16>(day), static_cast<int16>(hour)};
    // Compares year, day and hour, so just the one departing lesson is passed over; another class
    // at the same time still counts.
    if (leaving && *leaving == slot) continue;
    const int16 course = courseAt(model, slot, Section::A);
    // The callback runs only for a course this teacher has, and its true result ends the walk.
    if (course > 0 && teaches(who, course) && each(TaughtLesson{slot.year, course})) return;
  }
}

}  // namespace

std::vector<TaughtLesson> lessonsAt(const TimetableModel& model, int teacher, int day, int hour,
                                    std::optional<Slot> leaving) {
  std::vector<TaughtLesson> lessons;
  // A teacher index outside the list gives no lessons.
  if (teacher < 0 || static_cast<std::size_t>(teacher) >= model.teachers.size()) return lessons;
  forEachLessonAt(model, model.teachers[static_cast<std::size_t>(teacher)], day, hour, leaving,
                  [&](TaughtLesson lesson) {
                    lessons.push_back(lesson);
                    // Returning false keeps the walk going through every year.
                    return false;
                  });
  return lessons;
}

namespace {

// Asked on every press on the grid: the teachers and their lessons looked
// at where they stand, nothing gathered.
PlacementCheck check(const TimetableModel& model, int16 course, Slot to, std::optional<Slot> leaving) {
  // The cell tests come before the teachers because they settle the answer without walking the
  // list. For a move, the lesson's own cell still counts as taken, so moving it onto itself is
  // refused.
  if (!inCourseYear(model, course, to)) return {PlacementBar::notItsSlot};
  if (courseAt(model, to, Section::A) != 0) return {PlacementBar::cellTaken};
  if (twinTaken(model, course, to)) return {PlacementBar::twinTaken};
  for (std::size_t i = 0; i < model.teachers.size(); ++i) {
    const Teacher& who = model.teachers[i];
    if (!teaches(who, course)) continue;
    const int teacher = static_cast<int>(i);
    std::optional<TaughtLesson> there;
    forEachLessonAt(model, who, to.day, to.hour, leaving, [&](TaughtLesson lesson) {
      // The first lesson found is enough to bar the slot, so the walk stops there, at the lowest
      // year.
      there = lesson;
      return true;
    });
    if (there) return {PlacementBar::teacherElsewhere, teacher, *there};
    if (unavailableAt(who, to.day, to.hour)) return {PlacementBar::teacherUnavailable, teacher};
  }
  return {};
}

}  // namespace

void checkYearPlacements(const TimetableModel& model, int16 course, std::optional<Slot> leaving,
                         YearPlacements& out) {
  const Course* c = findCourse(model, course);
  out.course = course;
  // Kept from going negative, since it sizes the vector below.
  out.hourCount = std::max<int16>(model.hourCount, 0);
  out.year = c != nullptr && c->yearA >= 1 && c->yearA <= model.yearCount ? c->yearA : int16(0);
  // Every slot starts barred. Days beyond the model's dayCount are never opened below and so keep
  // this answer.
  out.checks.assign(static_cast<std::size_t>(dayCountOfWeek) * static_cast<std::size_t>(out.hourCount),
                    PlacementCheck{PlacementBar::notItsSlot});
  if (out.year == 0) return;
  const int16 y = out.year;
  // The cell and its twin first, as for one slot; what passes them waits for the teachers.
  bool anyOpen = false;
  // The table's cells read a day at a time; past its hours every cell is free.
  const int tableHours = std::min<int>(out.hourCount, model.timetable.hours());
  // A day's cells lie hour by hour with the sections side by side, and a null day reads as empty.
  const auto cellOf = [&](const int16* day, int h, Section section) {
    return day != nullptr && h <= tableHours ? day[h * Timetable::sections + static_cast<int>(section)] : int16(0);
  };
  for (int d = 1; d <= std::min<int>(model.dayCount, dayCountOfWeek); ++d) {
    const int16* own = model.timetable.dayCells(y, d);
    const int16* twin = c->yearB > 0 ? model.timetable.dayCells(c->yearB, d) : nullptr;
    for (int h = 1; h <= out.hourCount; ++h) {
      PlacementCheck& check = out.checks[static_cast<std::size_t>((d - 1) * out.hourCount + (h - 1))];
      // Any nonzero value takes the section-A cell, but only a positive one takes the twin.
      if (cellOf(own, h, Section::A) != 0) {
        check = {PlacementBar::cellTaken};
      } else if (cellOf(twin, h, Section::B) > 0) {
        check = {PlacementBar::twinTaken};
      } else {
        check = {};
        anyOpen = true;
      }
    }
  }
  // With no slot open, no teacher could change an answer.
  if (!anyOpen) return;
  out.teachers.clear();
  for (std::size_t i = 0; i < model.teachers.size(); ++i) {
    if (teaches(model.teachers[i], course)) out.teachers.push_back(static_cast<int>(i));
  }
  // Teacher by teacher in list order: a slot keeps the first bar found, as
  // the check of one slot asks each in turn.
  for (const int teacher : out.teachers) {
    const Teacher& who = model.teachers[static_cast<std::size_t>(teacher)];
    // The courses are ascending, so the last is the largest: courses 3 and 7 give 8 entries, with
    // 3 and 7 set. This replaces a binary search for every cell with one lookup.
    out.taught.assign(who.courses.empty() ? 0 : static_cast<std::size_t>(std::max<int>(who.courses.back(), 0)) + 1, 0);
    for (const int16 k : who.courses) {
      if (k > 0) out.taught[static_cast<std::size_t>(k)] = 1;
    }
    const auto teachesCourse = [&](int16 k) {
      return k > 0 && static_cast<std::size_t>(k) < out.taught.size() && out.taught[static_cast<std::size_t>(k)] != 0;
    };
    // Each slot still open asks the years in order: it keeps the first class
    // the teacher is in.
    for (int d = 1; d <= dayCountOfWeek; ++d) {
      // Indexed by year from 1, so entry 0 stays unused.
      out.days.resize(static_cast<std::size_t>(std::max<int>(model.yearCount, 0)) + 1);
      for (int year = 1; year <= model.yearCount; ++year) {
        out.days[static_cast<std::size_t>(year)] = model.timetable.dayCells(year, d);
      }
      for (int h = 1; h <= tableHours; ++h) {
        PlacementCheck& check = out.checks[static_cast<std::size_t>((d - 1) * out.hourCount + (h - 1))];
        // A slot already barred, by its cells or by an earlier teacher, keeps that answer.
        if (check.bar != PlacementBar::none) continue;
        const bool leavingNow = leaving && leaving->day == d && leaving->hour == h;
        for (int year = 1; year <= model.yearCount; ++year) {
          if (leavingNow && leaving->year == year) continue;
          const int16 k = cellOf(out.days[static_cast<std::size_t>(year)], h, Section::A);
          if (teachesCourse(k)) {
            check = {PlacementBar::teacherElsewhere, teacher, TaughtLesson{int16(year), k}};
            break;
          }
        }
      }
    }
    // Runs after this teacher's lessons and before the next teacher, so being in another class
    // wins over an hour off for the same teacher.
    for (const TimeOff& off : who.unavailable) {
      if (off.day < 1 || off.day > dayCountOfWeek) continue;
      // A whole day covers 1 to hourCount and a single hour only itself. Hour 9 of a 6-hour day
      // gives 9 to 6, so the loop does not run.
      const int first = off.hour == wholeDay ? 1 : std::max<int>(off.hour, 1);
      const int last = off.hour == wholeDay ? out.hourCount : std::min<int>(off.hour, out.hourCount);
      for (int h = first; h <= last; ++h) {
        // Day 2, hour 3 with 6 hours a day is entry 1 * 6 + 2 = 8.
        PlacementCheck& check = out.checks[static_cast<std::size_t>((off.day - 1) * out.hourCount + (h - 1))];
        if (check.bar == PlacementBar::none) check = {PlacementBar::teacherUnavailable, teacher};
      }
    }
  }
}

PlacementCheck checkPlacement(const TimetableModel& model, int16 course, Slot slot) {
  return check(model, course, slot, std::nullopt);
}

PlacementCheck checkMove(const TimetableModel& model, int16 course, Slot from, Slot to) {
  // The old slot goes in as the lesson to ignore, so a teacher is not found busy with the very
  // lesson being moved.
  return check(model, course, to, from);
}

}  // namespace orario
