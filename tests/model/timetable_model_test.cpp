// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/timetable_model.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace orario {
namespace {

using testing::makeModel;

constexpr int16 Tuesday = 2;

// Takes plain ints so that loop counters can be passed; the casts are needed because braces refuse
// to narrow an int variable to int16. A result of 0 stands for a free slot as well as for an
// address outside the tables.
int16 cell(const TimetableModel& m, int year, int day, int hour, Section s) {
  return courseAt(m, Slot{int16(year), int16(day), int16(hour)}, s);
}

// Adds 1 for each matching cell, since the comparison is evaluated before the +=. The whole of
// section A is scanned, so a copy of a lesson left in a slot that the test does not name is
// counted too.
int sectionALessons(const TimetableModel& m, int16 course) {
  int n = 0;
  for (int y = 0; y <= m.yearCount; ++y)
    for (int d = 0; d <= 6; ++d)
      for (int h = 0; h <= m.hourCount; ++h) n += cell(m, y, d, h, Section::A) == course;
  return n;
}

TEST(TimetableModel, StartsWithThePlaceholderTables) {
  const TimetableModel m;
  EXPECT_EQ(m.courseCount, 1);
  // Entry 0 is a placeholder, so the vector is one longer than the number of courses and real
  // courses start at index 1.
  EXPECT_EQ(m.courses.size(), 2u);
  EXPECT_EQ(m.yearCount, 0);
  EXPECT_EQ(m.hourCount, 0);
  EXPECT_EQ(m.dayCount, 6);
  EXPECT_EQ(cell(m, 4, 6, 4, Section::B), 0);
}

TEST(TimetableModel, ResetGivesEmptyTablesOfTheNewSize) {
  TimetableModel m = makeModel(2, 3, {{"ITA", 1, 2, 1, 14}});
  placeLesson(m, 1, {1, 1, 1});
  // The sizes are years, hours and courses: 4 courses give 5 entries with the placeholder, and
  // nothing of ITA or its lesson may survive.
  resetModel(m, 3, 5, 4);
  EXPECT_EQ(m.courses.size(), 5u);
  for (const Course& c : m.courses) EXPECT_EQ(c, Course{});
  EXPECT_EQ(cell(m, 1, 1, 1, Section::A), 0);
  // One row of day letters, then the hours plus two frame lines for each year: 1 + 3 * (5 + 2) =
  // 22.
  EXPECT_EQ(gridLastRow(m), 22);
}

TEST(TimetableModel, PlacingWithoutSectionBChangesOneCellAndTheHours) {
  TimetableModel m = makeModel(3, 5, {{"MAT", 2, 0, 4, 11}});
  placeLesson(m, 1, {2, 3, 4});
  EXPECT_EQ(cell(m, 2, 3, 4, Section::A), 1);
  EXPECT_EQ(m.courses[1].hoursLeft, 3);
  // Section-B year 0 means the course has no twin, so each year of section B is checked rather
  // than one expected place.
  for (int y = 1; y <= 3; ++y) EXPECT_EQ(cell(m, y, 3, 4, Section::B), 0);
}

// The twin keeps the day and hour and takes the course's section-B year. Removing by the section-A
// slot returns the course number, clears both cells and gives the hour back: 2, then 1 once
// placed, then 2 again.
TEST(TimetableModel, MirrorFollowsTheSectionBYearBelowEqualOrAbove) {
  struct Case {
    int16 yearA, yearB;
  };
  for (const Case c : {Case{1, 3}, Case{2, 2}, Case{3, 1}}) {
    TimetableModel m = makeModel(3, 4, {{"ING", c.yearA, c.yearB, 2, 10}});
    const Slot a{c.yearA, Tuesday, 2};
    EXPECT_EQ(mirrorSlot(m, 1, a), (Slot{c.yearB, Tuesday, 2}));
    placeLesson(m, 1, a);
    EXPECT_EQ(cell(m, c.yearB, Tuesday, 2, Section::B), 1);
    EXPECT_EQ(removeLesson(m, a), 1);
    EXPECT_EQ(cell(m, c.yearA, Tuesday, 2, Section::A), 0);
    EXPECT_EQ(cell(m, c.yearB, Tuesday, 2, Section::B), 0);
    EXPECT_EQ(m.courses[1].hoursLeft, 2);
  }
}

// Placing takes the hours from 3 to 2. Moving must leave them at 2, since a lesson is neither
// added nor given back.
TEST(TimetableModel, MovingCarriesTheTwinAndKeepsTheHours) {
  TimetableModel m = makeModel(3, 4, {{"ITA", 1, 2, 3, 14}});
  placeLesson(m, 1, {1, 1, 1});
  moveLesson(m, 1, {1, 1, 1}, {1, 5, 3});
  EXPECT_EQ(cell(m, 1, 1, 1, Section::A), 0);
  EXPECT_EQ(cell(m, 2, 1, 1, Section::B), 0);
  EXPECT_EQ(cell(m, 1, 5, 3, Section::A), 1);
  EXPECT_EQ(cell(m, 2, 5, 3, Section::B), 1);
  EXPECT_EQ(m.courses[1].hoursLeft, 2);
  EXPECT_EQ(sectionALessons(m, 1), 1);
}

TEST(TimetableModel, RemovingAFreeSlotChangesNothing) {
  TimetableModel m = makeModel(2, 2, {{"ART", 1, 0, 1, 13}});
  const TimetableModel before = m;
  EXPECT_EQ(removeLesson(m, {1, 2, 2}), 0);
  EXPECT_EQ(m, before);
}

TEST(TimetableModel, RemovingLessonsOfACourseWithNoHoursLeftRaisesThem) {
  TimetableModel m = makeModel(1, 3, {{"REL", 1, 0, 2, 6}});
  placeLesson(m, 1, {1, 1, 1});
  placeLesson(m, 1, {1, 1, 2});
  EXPECT_EQ(m.courses[1].hoursLeft, 0);
  removeLesson(m, {1, 1, 1});
  EXPECT_EQ(m.courses[1].hoursLeft, 1);
  removeLesson(m, {1, 1, 2});
  EXPECT_EQ(m.courses[1].hoursLeft, 2);
}

// At 32766 the hour still fits and the lesson goes. At 32767 one more would overflow int16, so the
// removal is refused as a whole: the result is 0 and both the lesson and its twin stay.
TEST(TimetableModel, RemovingNeverTakesTheHoursPast32767) {
  struct Case {
    int16 hoursBefore;
    int16 result;
    int16 hoursAfter;
    int16 cellAfter;
  };
  for (const Case c : {Case{32766, 1, 32767, 0}, Case{32767, 0, 32767, 1}}) {
    TimetableModel m = makeModel(2, 2, {{"ING", 1, 2, c.hoursBefore, 10}});
    // The cells are written directly because placeLesson would lower hoursLeft and spoil the
    // starting value. The arguments are year, day, hour, section (1 for A, 2 for B) and course
    // number.
    m.timetable.set(1, Tuesday, 2, 1, 1);
    m.timetable.set(2, Tuesday, 2, 2, 1);
    EXPECT_EQ(removeLesson(m, {1, Tuesday, 2}), c.result) << c.hoursBefore;
    EXPECT_EQ(m.courses[1].hoursLeft, c.hoursAfter) << c.hoursBefore;
    EXPECT_EQ(cell(m, 1, Tuesday, 2, Section::A), c.cellAfter) << c.hoursBefore;
    EXPECT_EQ(cell(m, 2, Tuesday, 2, Section::B), c.cellAfter) << c.hoursBefore;
  }
}

TEST(TimetableModel, ALessonMayGoOnlyIntoAFreeSlotOfItsYearWithAFreeTwin) {
  // ITA: year 1 with a twin in section-B year 2; MAT: year 2, no section B.
  TimetableModel m = makeModel(2, 3, {{"ITA", 1, 2, 3, 14}, {"MAT", 2, 0, 3, 11}});
  placeLesson(m, 2, {2, 1, 1});    // MAT in year 2, Monday hour 1, of section A only
  m.timetable.set(2, 1, 1, 2, 2);  // and in section B: ITA's twin of (1, Monday, 1)
  placeLesson(m, 1, {1, 2, 2});    // ITA itself on Tuesday hour 2, its twin with it
  m.timetable.set(1, 3, 3, 1, 9);  // a number no course has
  struct Case {
    const char* what;
    int16 course;
    Slot slot;
    bool twin, may;
  };
  const Case cases[] = {
      {"free, twin free", 1, {1, 1, 2}, false, true},
      {"free, twin taken", 1, {1, 1, 1}, true, false},
      {"held by the course itself", 1, {1, 2, 2}, true, false},
      {"held by a number no course has", 1, {1, 3, 3}, false, false},
      {"another year", 1, {2, 1, 3}, false, false},
      {"no section B: the twin is never taken", 2, {2, 1, 2}, false, true},
      {"no section B, slot taken", 2, {2, 1, 1}, false, false},
      {"an hour past the day", 1, {1, 1, 4}, false, false},
      {"no such course", 3, {1, 1, 2}, false, false},
  };
  // The two answers are checked apart because a slot can be refused while its twin is free: (1, 3,
  // 3) is held by number 9, yet section-B year 2 has nothing at that day and hour.
  for (const Case& c : cases) {
    EXPECT_EQ(twinTaken(m, c.course, c.slot), c.twin) << c.what;
    EXPECT_EQ(mayPlace(m, c.course, c.slot), c.may) << c.what;
  }
}

TEST(TimetableModel, AddressesOutsideTheTablesAreSkipped) {
  // A course whose years a damaged model put out of range: the twin falls
  // outside the table and nothing outside it is read or written.
  TimetableModel m = makeModel(2, 2, {{"XXX", 1, 32767, 1, 1}});
  placeLesson(m, 1, {1, 1, 1});
  EXPECT_EQ(cell(m, 1, 1, 1, Section::A), 1);
  moveLesson(m, 1, {1, 1, 1}, {1, 2, 2});
  // The lesson is still found and returned although its twin has no cell in the table.
  EXPECT_EQ(removeLesson(m, {1, 2, 2}), 1);
  EXPECT_EQ(cell(m, -1, 9, 300, Section::A), 0);
  m.timetable.set(0, 1, 1, 1, 1);  // index 0 stays 0
  EXPECT_EQ(cell(m, 0, 1, 1, Section::A), 0);
  // With one course, 2 is just past the end and 0 is the placeholder; neither counts as a course.
  EXPECT_EQ(findCourse(m, 2), nullptr);
  EXPECT_EQ(findCourse(m, 0), nullptr);
  EXPECT_EQ(findCourse(m, -1), nullptr);
}

}  // namespace
}  // namespace orario
