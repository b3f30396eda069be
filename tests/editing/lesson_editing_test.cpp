// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/lesson_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/editor_drawing.h"
#include "editing_fixture.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::greenMark;
using testing::sharedYearsSchool;
using testing::textAt;

// Days count from 1, as in Slot; the tests run over them from 1 to 6.
constexpr int Monday = 1, Tuesday = 2, Wednesday = 3, Saturday = 6;

// The walk from the first press to "Nullo": select course 6, then drop one
// of its lessons on a green cell.
TEST(LessonEditing, PlacingALessonFromTheCourseList) {
  EditorFixture f(sharedYearsSchool());
  // press takes the column first and then the row. Row 7 is course 6, because the list starts with
  // course 1 on row 2.
  f.press(20, 7);
  EXPECT_EQ(f.state.edit.mode, EditMode::Insert);
  EXPECT_EQ(f.state.edit.selectedCourse, 6);
  EXPECT_EQ(f.statusText(), "  Inserimento   ");
  EXPECT_EQ(f.state.screen.readAttribute(25, 1), 0x1E);
  EXPECT_EQ(textAt(f.state.screen, 7, 20, 3), "SC ");
  // Bit 7 of an attribute is the blinking: 0x80 with colour 2 gives 0x82.
  EXPECT_EQ(f.state.screen.readAttribute(7, 20), 0x82) << "the selected name blinks in its colour";
  EXPECT_EQ(f.cellText(Section::A, 1, Wednesday, 4), greenMark);
  EXPECT_EQ(f.cellAttribute(Section::A, 1, Wednesday, 4), 10);

  // The last argument is the offset within the three-column cell, so this presses its third
  // column.
  f.pressCell(1, Wednesday, 4, 2);
  EXPECT_EQ(f.console.beeps(), 0);
  EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
  EXPECT_EQ(f.statusText(), "     Nullo      ");
  // SC belongs to year 1 in section A and to year 2 in section B. One press fills both cells, the
  // lesson and its twin, at the same day and hour, and takes a single hour from the count.
  EXPECT_EQ(f.lesson(Section::A, 1, Wednesday, 4), 6);
  EXPECT_EQ(f.lesson(Section::B, 2, Wednesday, 4), 6);
  EXPECT_EQ(f.state.model.courses[6].hoursLeft, 1);
  EXPECT_EQ(f.cellText(Section::A, 1, Wednesday, 4), "SC ");
  EXPECT_EQ(f.cellAttribute(Section::A, 1, Wednesday, 4), 2);
  EXPECT_EQ(f.cellText(Section::B, 2, Wednesday, 4), "SC ");
  EXPECT_EQ(textAt(f.state.screen, 7, 20, 7), "SC    1");
  EXPECT_EQ(f.state.screen.readAttribute(7, 20), 2) << "the name no longer blinks";
  EXPECT_EQ(f.cellText(Section::A, 1, Monday, 1), "   ") << "marks cleared";
}

// One row of the table of transitions: where the editor starts, what is
// pressed, and what must follow.
struct Transition {
  const char* name;
  std::function<void(EditorFixture&)> start;
  std::function<void(EditorFixture&)> press;
  EditMode mode;
  // Beeps of the tested press alone; the test first checks that reaching the start made none.
  int beeps;
  bool modelChanges;
};

// The lessons go straight into the model, so the mode stays Idle and nothing beeps. placeLesson is
// given no screen, hence the redraw at the end: without it the grids would not show the lessons
// that the presses aim at.
void placed(EditorFixture& f) {
  // ITA on Monday hour 1 and FR on Tuesday hour 2 of year 3; ING in year 2
  // takes section-B year 1 on Tuesday hour 3.
  placeLesson(f.state.model, 1, {1, Monday, 1});
  placeLesson(f.state.model, 3, {2, Tuesday, 3});
  drawEditor(f.state.screen, f.state.model, f.state.edit);
}
void idle(EditorFixture& f) { placed(f); }
void inserting(EditorFixture& f) {
  placed(f);
  f.pressCourse(1);
}
// In Idle mode a press on a lesson in section A picks it up, so this ends in Move with ITA of
// Monday hour 1 in hand.
void moving(EditorFixture& f) {
  placed(f);
  f.pressCell(1, Monday, 1);
}

// With course 1 selected or its lesson picked up, Saturday hour 5 of year 1 is a green mark and
// Tuesday hour 3 a red one, its section-B cell being taken by ING. A refused press beeps and keeps
// the mode. Two presses do nothing without a beep: a free cell and "Rinuncia", both in Idle.
// "Cancella" is accepted in Move alone.
const Transition transitions[] = {
    {"idle: course with hours", idle, [](EditorFixture& f) { f.pressCourse(2); }, EditMode::Insert, 0, false},
    {"idle: course with no hours", idle, [](EditorFixture& f) { f.pressCourse(5); }, EditMode::Idle, 1, false},
    {"idle: lesson picked up", idle, [](EditorFixture& f) { f.pressCell(1, Monday, 1, 1); }, EditMode::Move, 0, false},
    {"idle: free cell", idle, [](EditorFixture& f) { f.pressCell(1, Saturday, 5); }, EditMode::Idle, 0, false},
    {"insert: course list", inserting, [](EditorFixture& f) { f.pressCourse(2); }, EditMode::Insert, 1, false},
    {"insert: own row", inserting, [](EditorFixture& f) { f.pressCourse(1); }, EditMode::Insert, 1, false},
    {"insert: green mark", inserting, [](EditorFixture& f) { f.pressCell(1, Saturday, 5); }, EditMode::Idle, 0, true},
    {"insert: red mark", inserting, [](EditorFixture& f) { f.pressCell(1, Tuesday, 3); }, EditMode::Insert, 1, false},
    {"insert: a lesson", inserting, [](EditorFixture& f) { f.pressCell(1, Monday, 1); }, EditMode::Insert, 1, false},
    {"insert: other year", inserting, [](EditorFixture& f) { f.pressCell(2, Monday, 1); }, EditMode::Insert, 1, false},
    {"move: course list", moving, [](EditorFixture& f) { f.pressCourse(2); }, EditMode::Move, 1, false},
    {"move: green mark", moving, [](EditorFixture& f) { f.pressCell(1, Saturday, 5); }, EditMode::Idle, 0, true},
    {"move: red mark", moving, [](EditorFixture& f) { f.pressCell(1, Tuesday, 3); }, EditMode::Move, 1, false},
    {"move: itself", moving, [](EditorFixture& f) { f.pressCell(1, Monday, 1); }, EditMode::Move, 1, false},
    {"move: other year", moving, [](EditorFixture& f) { f.pressCell(3, Monday, 1); }, EditMode::Move, 1, false},
    {"idle: grid row 2", idle, [](EditorFixture& f) { f.press(31, 2); }, EditMode::Idle, 1, false},
    {"insert: last grid row", inserting, [](EditorFixture& f) { f.press(31, 22); }, EditMode::Insert, 1, false},
    {"move: frame row", moving, [](EditorFixture& f) { f.press(31, 8); }, EditMode::Move, 1, false},
    {"move: frame column", moving, [](EditorFixture& f) { f.press(34, 3); }, EditMode::Move, 1, false},
    {"move: Cancella", moving, [](EditorFixture& f) { f.pressDelete(); }, EditMode::Idle, 0, true},
    {"idle: Cancella", idle, [](EditorFixture& f) { f.pressDelete(); }, EditMode::Idle, 1, false},
    {"insert: Cancella", inserting, [](EditorFixture& f) { f.pressDelete(); }, EditMode::Insert, 1, false},
    {"insert: Rinuncia", inserting, [](EditorFixture& f) { f.pressAbandon(); }, EditMode::Idle, 0, false},
    {"move: Rinuncia", moving, [](EditorFixture& f) { f.pressAbandon(); }, EditMode::Idle, 0, false},
    {"idle: Rinuncia", idle, [](EditorFixture& f) { f.pressAbandon(); }, EditMode::Idle, 0, false},
};

// The status line each mode ends a press with.
std::string statusOf(EditMode mode) {
  // The texts keep their padding to 16 columns, because statusText is compared with them as a
  // whole.
  switch (mode) {
    case EditMode::Idle:
      return "     Nullo      ";
    case EditMode::Insert:
      return "  Inserimento   ";
    case EditMode::Move:
      return "  Spostamento   ";
  }
  return "";
}

TEST(LessonEditing, EveryTransition) {
  for (const Transition& t : transitions) {
    // A fixture for each row of the table, so that no mode, lesson or beep carries over from the
    // row before.
    EditorFixture f(testing::sharedYearsSchool());
    t.start(f);
    // The beep counter runs on from the start of the fixture; it has to be zero here for t.beeps
    // to mean this press only.
    ASSERT_EQ(f.console.beeps(), 0) << t.name;
    const TimetableModel before = f.state.model;
    const ScreenBuffer screenBefore = f.state.screen.buffer();
    t.press(f);
    EXPECT_EQ(f.state.edit.mode, t.mode) << t.name;
    EXPECT_EQ(f.statusText(), statusOf(t.mode)) << t.name;
    EXPECT_EQ(f.console.beeps(), t.beeps) << t.name;
    // The whole model is compared, so a change anywhere in it, such as a count or a twin, shows up
    // in the rows that expect none.
    EXPECT_EQ(f.state.model != before, t.modelChanges) << t.name;
    if (t.beeps > 0) {
      // A refused press changes nothing but the status line it is followed by.
      for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
          ASSERT_EQ(f.state.screen.buffer().at(row, column), screenBefore.at(row, column))
              << t.name << " changed row " << row << " column " << column;
        }
      }
    }
  }
}

TEST(LessonEditing, AMoveCarriesTheTwinAndKeepsTheHours) {
  EditorFixture f(sharedYearsSchool());
  placed(f);
  f.pressCell(1, Monday, 1);
  EXPECT_EQ(f.cellAttribute(Section::A, 1, Monday, 1), 0x80 | 14) << "the picked-up lesson blinks";
  // Both sections are checked at the old slot and the new: a move that forgot the twin would leave
  // ITA in section B on Monday and nothing there on Saturday.
  f.pressCell(1, Saturday, 5);
  EXPECT_EQ(f.lesson(Section::A, 1, Monday, 1), 0);
  EXPECT_EQ(f.lesson(Section::B, 1, Monday, 1), 0);
  EXPECT_EQ(f.lesson(Section::A, 1, Saturday, 5), 1);
  EXPECT_EQ(f.lesson(Section::B, 1, Saturday, 5), 1);
  EXPECT_EQ(f.cellText(Section::A, 1, Monday, 1), "   ");
  EXPECT_EQ(f.cellText(Section::B, 1, Monday, 1), "   ");
  EXPECT_EQ(f.cellText(Section::A, 1, Saturday, 5), "ITA");
  EXPECT_EQ(f.cellText(Section::B, 1, Saturday, 5), "ITA");
  // Placing took one of ITA's six hours. The move must neither take another nor give one back, so
  // five are left.
  EXPECT_EQ(f.state.model.courses[1].hoursLeft, 5);
}

TEST(LessonEditing, TheLastHourEmptiesTheListRowAndALaterPressThereBeeps) {
  EditorFixture f(sharedYearsSchool());
  // FR has a single hour to place, so this one placement brings its count to 0.
  f.pressCourse(4);
  f.pressCell(3, Monday, 1);
  EXPECT_EQ(f.state.model.courses[4].hoursLeft, 0);
  // Columns 19 to 26 are blank, the name and the count both gone, though course 4 keeps its number
  // and its row.
  EXPECT_EQ(textAt(f.state.screen, 5, 19, 8), std::string(8, ' '));
  f.pressCourse(4);
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
}

TEST(LessonEditing, AnyOfTheThreeColumnsOfAGreenCellPlacesIntoThatCell) {
  // A fresh fixture for each offset, because the first placement would fill the cell.
  for (const int offset : {0, 1, 2}) {
    EditorFixture f(sharedYearsSchool());
    f.pressCourse(2);
    f.pressCell(1, Tuesday, 2, offset);
    EXPECT_EQ(f.lesson(Section::A, 1, Tuesday, 2), 2) << offset;
    EXPECT_EQ(f.cellText(Section::A, 1, Tuesday, 2), "MAT") << offset;
  }
}

TEST(LessonEditing, CancellaAndRinunciaActOnTheBlinkingLessonAfterRefusedPresses) {
  for (const bool cancel : {true, false}) {
    EditorFixture f(sharedYearsSchool());
    placed(f);
    // A second lesson of the same course, to tell apart the lesson picked up from one that was
    // merely pressed later.
    placeLesson(f.state.model, 1, {1, Monday, 2});
    drawEditor(f.state.screen, f.state.model, f.state.edit);
    f.pressCell(1, Monday, 1);
    f.pressCell(1, Monday, 2);  // another lesson: refused
    f.pressCell(1, Tuesday, 3);  // red: refused
    f.pressCourse(2);            // the list: refused
    // Three refused presses, three beeps, and the lesson of Monday hour 1 is still the one in
    // hand.
    EXPECT_EQ(f.console.beeps(), 3);
    cancel ? f.pressDelete() : f.pressAbandon();
    EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
    EXPECT_EQ(f.lesson(Section::A, 1, Monday, 1), cancel ? 0 : 1);
    EXPECT_EQ(f.lesson(Section::A, 1, Monday, 2), 1);
    EXPECT_EQ(f.cellText(Section::A, 1, Monday, 1), cancel ? "   " : "ITA");
    EXPECT_EQ(f.cellAttribute(Section::A, 1, Monday, 1) & 0x80, 0) << "nothing blinks any more";
    // Two placed lessons leave 4 of the 6 hours; deleting one gives its hour back and makes 5,
    // while abandoning leaves 4.
    EXPECT_EQ(f.state.model.courses[1].hoursLeft, cancel ? 5 : 4);
  }
}

// "Rinuncia" lets the lesson go for good: a course chosen afterwards and
// "Cancella" delete nothing, with one beep.
TEST(LessonEditing, AfterRinunciaCancellaHasNoLessonToDelete) {
  EditorFixture f(sharedYearsSchool());
  placed(f);
  f.pressCell(1, Monday, 1);  // ITA picked up
  ASSERT_EQ(f.state.edit.mode, EditMode::Move);
  f.pressAbandon();
  // Both parts of the picked-up lesson are cleared, not just the mode. A lesson still remembered
  // here could be deleted by a later "Cancella".
  EXPECT_EQ(f.state.edit.pickedLesson.course, 0);
  EXPECT_EQ(f.state.edit.pickedLesson.slot, Slot{});
  f.pressCourse(2);  // MAT: Insert
  ASSERT_EQ(f.state.edit.mode, EditMode::Insert);
  const TimetableModel before = f.state.model;
  // Counted from here, so that the check below is about the one press on "Cancella".
  const int beeps = f.console.beeps();
  f.pressDelete();
  EXPECT_EQ(f.console.beeps(), beeps + 1);
  EXPECT_EQ(f.state.model, before);
  EXPECT_EQ(f.lesson(Section::A, 1, Monday, 1), 1);
  EXPECT_EQ(f.lesson(Section::B, 1, Monday, 1), 1);
  EXPECT_EQ(f.state.edit.mode, EditMode::Insert);
}

// Whatever section B holds, the removal of a lesson of a course without a
// section-B year leaves it as it is: the file's lesson may even stand in
// a year not its course's, where a twin would be looked for in year 1.
TEST(LessonEditing, CancellaOfACourseWithoutSectionBLeavesSectionBAlone) {
  const struct {
    const char* what;
    Slot at;  // where MAT (section A year 1, no section B) stands
  } cases[] = {
      {"in its own year", {1, Monday, 1}},
      {"in a year not its own", {2, Monday, 1}},
      {"in the last year", {3, Saturday, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TimetableModel model = sharedYearsSchool();
    // The arguments end with the section, 1 for A and 2 for B, and the course. Setting the cell
    // directly skips placeLesson, which would put the lesson in its course's own year.
    model.timetable.set(c.at.year, c.at.day, c.at.hour, 1, 2);
    // Section B full of lessons, MAT's own included, as a file may hold them.
    for (int year = 1; year <= 3; ++year) {
      for (int day = 1; day <= 6; ++day) {
        // Year + day + hour, modulo 3, plus 1 spreads courses 1 to 3 over the section: year 1, day
        // 1, hour 1 gives 3 % 3 + 1 = 1. No cell is left empty, so a wrongly cleared one is
        // noticed wherever it is.
        for (int hour = 1; hour <= 5; ++hour) model.timetable.set(year, day, hour, 2, int16((year + day + hour) % 3 + 1));
      }
    }
    // Set after the loop, which would overwrite it: MAT also stands in section B at the very slot
    // that is deleted from section A, where clearing by course number would wrongly match.
    model.timetable.set(c.at.year, c.at.day, c.at.hour, 2, 2);
    // The fixture works on its own copy; model stays as filled and serves below as the expected
    // section B.
    EditorFixture f(model);
    f.pressCell(c.at.year, c.at.day, c.at.hour);
    ASSERT_EQ(f.state.edit.mode, EditMode::Move);
    f.pressDelete();
    EXPECT_EQ(f.lesson(Section::A, c.at.year, c.at.day, c.at.hour), 0);
    for (int year = 1; year <= 3; ++year) {
      for (int day = 1; day <= 6; ++day) {
        for (int hour = 1; hour <= 5; ++hour) {
          EXPECT_EQ(f.lesson(Section::B, year, day, hour), courseAt(model, Slot{int16(year), int16(day), int16(hour)}, Section::B))
              << "section B, year " << year << ", day " << day << ", hour " << hour;
        }
      }
    }
  }
}

TEST(LessonEditing, CancellaListsACourseWithNoHoursLeftAgain) {
  EditorFixture f(sharedYearsSchool());
  f.pressCourse(4);
  f.pressCell(3, Wednesday, 2);
  ASSERT_EQ(textAt(f.state.screen, 5, 20, 7), std::string(7, ' '));
  // The mode is Idle again after the placement, so a press on the same cell now picks the lesson
  // up for "Cancella".
  f.pressCell(3, Wednesday, 2);
  f.pressDelete();
  EXPECT_EQ(f.lesson(Section::A, 3, Wednesday, 2), 0);
  EXPECT_EQ(f.lesson(Section::B, 3, Wednesday, 2), 0);
  EXPECT_EQ(f.cellText(Section::B, 3, Wednesday, 2), "   ");
  // The hour returned makes the count 1 again, and the name has to come back with it, not just the
  // number.
  EXPECT_EQ(textAt(f.state.screen, 5, 20, 7), "FR    1");
}

TEST(LessonEditing, ShortNamesLeaveNoBlockBehind) {
  EditorFixture f(sharedYearsSchool());
  f.pressCourse(7);  // "T", year 3
  f.pressCell(3, Monday, 1);
  EXPECT_EQ(f.cellText(Section::A, 3, Monday, 1), "T  ");
  f.pressCourse(4);  // "FR", year 3 too
  // Offset 2 is the third column of "T  ", a blank. The press counts as one on the lesson and is
  // refused, but course 4 stays selected, so the next press can place it without another visit to
  // the list.
  f.pressCell(3, Monday, 1, 2);
  EXPECT_EQ(f.console.beeps(), 1) << "the blank after a short name is no mark";
  f.pressCell(3, Monday, 2);
  EXPECT_EQ(f.cellText(Section::A, 3, Monday, 2), "FR ");
  EXPECT_EQ(f.cellText(Section::B, 3, Monday, 2), "FR ");
  EXPECT_EQ(f.cellText(Section::A, 3, Monday, 1), "T  ");
}

TEST(LessonEditing, RinunciaStopsTheBlinkingOfTheSelectedName) {
  EditorFixture f(sharedYearsSchool());
  f.pressCourse(1);  // ITA, colour 14
  // 0x8E is colour 14 with the blinking bit, looked for on all three columns of the name.
  for (int column = 20; column <= 22; ++column) ASSERT_EQ(f.state.screen.readAttribute(2, column), 0x8E) << column;
  f.pressAbandon();
  EXPECT_EQ(textAt(f.state.screen, 2, 20, 3), "ITA");
  for (int column = 20; column <= 22; ++column) EXPECT_EQ(f.state.screen.readAttribute(2, column), 14) << column;
  EXPECT_EQ(f.cellText(Section::A, 1, Monday, 1), "   ") << "marks cleared";
}

// A course may be named with three full blocks and drawn in light green:
// its lesson looks like a free cell's mark, and must not be taken for one.
TEST(LessonEditing, ALessonThatLooksLikeAGreenMarkIsNoFreeCell) {
  for (const EditMode mode : {EditMode::Insert, EditMode::Move}) {
    SCOPED_TRACE(statusOf(mode));
    // Byte 0xDB is the full block of code page 437. With colour 10 the first course looks exactly
    // like a green mark; the second course is the one being placed or moved.
    TimetableModel school = testing::makeModel(3, 5, {{"\xDB\xDB\xDB", 1, 2, 2, 10}, {"MAT", 1, 0, 3, 11}});
    placeLesson(school, 1, {1, Monday, 1});
    placeLesson(school, 2, {1, Tuesday, 2});
    EditorFixture f(std::move(school));
    if (mode == EditMode::Insert) {
      f.pressCourse(2);
    } else {
      f.pressCell(1, Tuesday, 2);
    }
    ASSERT_EQ(f.state.edit.mode, mode);
    // Without these two checks the test could pass for the wrong reason, should the lesson and a
    // green mark ever be drawn differently.
    ASSERT_EQ(f.cellText(Section::A, 1, Monday, 1), greenMark);
    ASSERT_EQ(f.cellAttribute(Section::A, 1, Monday, 1), 10);
    const TimetableModel before = f.state.model;
    // The cell is occupied in the model, and that decides: a beep, the same mode and an unchanged
    // model, whatever the screen seems to offer.
    f.pressCell(1, Monday, 1, 1);
    EXPECT_EQ(f.console.beeps(), 1);
    EXPECT_EQ(f.state.edit.mode, mode);
    EXPECT_EQ(f.state.model, before);
  }
}

// After a placement or a deletion the course's row reads as a freshly drawn
// list beside the grids shows it (columns 19 to 30; column 30 is the frame
// on the grids' rows).
TEST(LessonEditing, TheCourseRowShowsTheNewCountAsAFreshScreenWould) {
  struct Case {
    const char* name;
    int course;  // 1: on row 2, the top frame line of year 1; 24: on row 25, below the grids
    int hoursBefore;
    bool place;  // else a placed lesson is deleted
    const char* row;
    int colour = 14;
  };
  // Counts up to 99 stand in columns 25 and 26. Longer ones start with % in column 25 and run to
  // the right. Beside the grids the frame in column 30 covers the fifth digit, so 10000 reads
  // %1000 and 32767 reads %3276; on row 25 no frame is in the way and %10000 shows whole.
  const Case cases[] = {
      {"100 -> 99", 1, 100, true, " ABC  99   \xD5"},
      {"1000 -> 999", 1, 1000, true, " ABC  %999 \xD5"},
      {"10000 -> 9999", 1, 10000, true, " ABC  %9999\xD5"},
      {"1 -> 0", 1, 1, true, "           \xD5"},
      {"1 -> 0 of a blinking colour", 1, 1, true, "           \xD5", 30},
      {"0 -> 1", 1, 0, false, " ABC   1   \xD5"},
      {"99 -> 100", 1, 99, false, " ABC  %100 \xD5"},
      {"9999 -> 10000", 1, 9999, false, " ABC  %1000\xD5"},
      {"32766 -> 32767", 1, 32766, false, " ABC  %3276\xD5"},
      {"below the grids, 10000 -> 9999", 24, 10000, true, " ABC  %9999 "},
      {"below the grids, 9999 -> 10000", 24, 9999, false, " ABC  %10000"},
      {"below the grids, 1 -> 0", 24, 1, true, "            "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list has just c.course entries and the tested one is the last, so its number equals
    // c.course. The others are fillers of year 2.
    std::vector<Course> courses(std::size_t(c.course), Course{"X", 2, 0, 1, 7});
    courses.back() = Course{"ABC", 1, 0, int16(c.hoursBefore), int16(c.colour)};
    TimetableModel school = testing::makeModel(3, 5, courses);
    // The cell is set directly because placeLesson would take an hour from the count, and the case
    // would no longer start from hoursBefore.
    if (!c.place) school.timetable.set(1, Monday, 1, 1, int16(c.course));
    EditorFixture f(std::move(school));
    if (c.place) {
      f.pressCourse(c.course);
      f.pressCell(1, Monday, 1);
    } else {
      f.pressCell(1, Monday, 1);
      f.pressDelete();
    }
    ASSERT_EQ(f.console.beeps(), 0);
    const int row = c.course + 1;
    EXPECT_EQ(textAt(f.state.screen, row, 19, 12), c.row);
    // An empty name column means a count of 0 and a blank row, which has no name or number whose
    // colour could be checked.
    if (c.row[1] != ' ') {
      EXPECT_EQ(f.state.screen.readAttribute(row, 20), c.colour);
      EXPECT_EQ(f.state.screen.readAttribute(row, 26), 15);
    }
    for (int column = 19; column <= 29; ++column) {
      if (f.state.screen.readChar(row, column) != ' ') continue;
      // Of a blank only the background and the blinking show.
      EXPECT_EQ(f.state.screen.readAttribute(row, column) & 0xF0, 0) << "black, not blinking, at column " << column;
    }
    // The grids end on row 22 here; the row of course 24, row 25, has no frame to look at.
    if (row <= 22) {
      EXPECT_EQ(f.state.screen.readAttribute(row, 30), 11) << "the frame keeps its colour";
    }
  }
}

TEST(LessonEditing, CancellaThatWouldTakeTheCountPast32767IsRefused) {
  TimetableModel school = testing::makeModel(3, 5, {{"ABC", 1, 2, 32767, 14}});
  // The lesson and its twin are set by hand, so the count stays at 32767, the largest value an
  // int16 holds. Giving the hour back would need 32768.
  school.timetable.set(1, Monday, 1, 1, 1);
  school.timetable.set(2, Monday, 1, 2, 1);
  EditorFixture f(std::move(school));
  f.pressCell(1, Monday, 1);
  ASSERT_EQ(f.state.edit.mode, EditMode::Move);
  const TimetableModel before = f.state.model;
  const ScreenBuffer screenBefore = f.state.screen.buffer();
  f.pressDelete();
  EXPECT_EQ(f.console.beeps(), 1);
  // The refusal has to come before anything is changed: the lesson stays in hand, both cells stay
  // filled, and "Rinuncia" can still end the move.
  EXPECT_EQ(f.state.edit.mode, EditMode::Move);
  EXPECT_EQ(f.state.model, before);
  EXPECT_EQ(f.state.model.courses[1].hoursLeft, 32767);
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(f.state.screen.buffer().at(row, column), screenBefore.at(row, column)) << row << "," << column;
    }
  }
  EXPECT_EQ(f.cellAttribute(Section::A, 1, Monday, 1), 0x80 | 14) << "the lesson is still picked up";
  f.pressAbandon();
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
}

TEST(LessonEditing, ABlinkingCourseColourStillBlinksWhenSelected) {
  EditorFixture f(sharedYearsSchool());
  f.pressCourse(7);  // colour 28: 12 blinking
  // Colours from 16 up blink: 28 is 16 + 12, drawn as 0x80 | 12 = 0x8C. Selecting the course sets
  // a bit that is already there, and abandoning it must not clear that bit.
  EXPECT_EQ(f.state.screen.readAttribute(8, 20), 0x8C);
  f.pressAbandon();
  EXPECT_EQ(f.state.screen.readAttribute(8, 20), 0x8C) << "its own colour blinks as loaded";
}

TEST(LessonEditing, TwinsInEarlierSameAndLaterYearsOfSectionB) {
  struct Case {
    int course, yearA, yearB;
    const char* shown;
  };
  // The section-B year comes before, equals and follows the section-A year in turn, so a twin
  // written or redrawn in the wrong year is caught in either direction.
  for (const Case c : {Case{3, 2, 1, "ING"}, Case{1, 1, 1, "ITA"}, Case{6, 1, 2, "SC "}}) {
    EditorFixture f(sharedYearsSchool());
    f.pressCourse(c.course);
    f.pressCell(c.yearA, Saturday, 4);
    EXPECT_EQ(f.lesson(Section::B, c.yearB, Saturday, 4), c.course);
    EXPECT_EQ(f.cellText(Section::B, c.yearB, Saturday, 4), c.shown);
    // The first press picks up the lesson just placed, the second drops it on Monday hour 2; the
    // twin has to leave the old cell and appear in the new one, in yearB both times.
    f.pressCell(c.yearA, Saturday, 4);
    f.pressCell(c.yearA, Monday, 2);
    EXPECT_EQ(f.lesson(Section::B, c.yearB, Saturday, 4), 0);
    EXPECT_EQ(f.cellText(Section::B, c.yearB, Saturday, 4), "   ");
    EXPECT_EQ(f.cellText(Section::B, c.yearB, Monday, 2), c.shown);
  }
}

TEST(CourseSelection, MarksFreeCellsGreenAndTakenTwinsRed) {
  EditorFixture f(sharedYearsSchool());
  placed(f);  // ING (year 2) holds section-B year 1 on Tuesday hour 3
  f.pressCourse(1);
  for (int d = 1; d <= 6; ++d) {
    for (int h = 1; h <= 5; ++h) {
      const std::string shown = f.cellText(Section::A, 1, d, h);
      if (d == Monday && h == 1) {
        EXPECT_EQ(shown, "ITA");
        EXPECT_EQ(f.cellAttribute(Section::A, 1, d, h), 14);
      } else {
        EXPECT_EQ(shown, greenMark);
        // Colour 12 is the red mark and 10 the green one; both have the same text, so the colour
        // is what tells them apart.
        EXPECT_EQ(f.cellAttribute(Section::A, 1, d, h), d == Tuesday && h == 3 ? 12 : 10) << d << "," << h;
      }
    }
  }
  EXPECT_EQ(f.cellText(Section::A, 2, Tuesday, 3), "ING") << "other years keep what they showed";
  EXPECT_EQ(f.cellText(Section::A, 2, Monday, 1), "   ");
  // Columns 25 and 26 hold the count, right-aligned, in attribute 15 without the blinking bit that
  // the name carries.
  EXPECT_EQ(textAt(f.state.screen, 2, 25, 2), " 5") << "the count does not blink";
  EXPECT_EQ(f.state.screen.readAttribute(2, 26), 15);
}

// The mark is red where the lesson's own twin is taken: the cell of the
// course's section-B year, not of its section-A year nor of section A.
TEST(CourseSelection, TheRedMarkLooksAtSectionBOfTheCoursesSectionBYear) {
  TimetableModel school = testing::makeModel(3, 5,
                                             {
                                                 {"SC", 1, 2, 3, 2},   // 1: the course selected
                                                 {"ING", 2, 0, 1, 10}, // 2: section A, year 2 only
                                                 {"FIS", 3, 2, 1, 12}, // 3: section-B year 2
                                                 {"STO", 2, 1, 1, 5},  // 4: section A year 2, section-B year 1
                                             });
  // Three slots that look alike for SC, whose twin goes to section-B year 2. ING on Wednesday
  // takes year 2 in section A, STO on Tuesday takes section-B year 1, and neither is in the way.
  // FIS on Monday takes section-B year 2, so Monday hour 3 is the one red mark.
  placeLesson(school, 2, {2, Wednesday, 3});
  placeLesson(school, 3, {3, Monday, 3});
  placeLesson(school, 4, {2, Tuesday, 3});
  EditorFixture f(std::move(school));
  f.pressCourse(1);
  for (int d = 1; d <= 6; ++d) {
    for (int h = 1; h <= 5; ++h) {
      EXPECT_EQ(f.cellText(Section::A, 1, d, h), greenMark) << d << "," << h;
      EXPECT_EQ(f.cellAttribute(Section::A, 1, d, h), d == Monday && h == 3 ? 12 : 10) << d << "," << h;
    }
  }
  f.pressCell(1, Monday, 3);
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(f.state.edit.mode, EditMode::Insert);
  // Accepted, although STO is in section B at the same hour: it stands in year 1, and both lessons
  // must be there afterwards.
  f.pressCell(1, Tuesday, 3);
  EXPECT_EQ(f.lesson(Section::B, 2, Tuesday, 3), 1);
  EXPECT_EQ(f.lesson(Section::B, 1, Tuesday, 3), 4);
}

TEST(CourseSelection, ACourseWithoutSectionBMarksEveryFreeCellGreen) {
  EditorFixture f(sharedYearsSchool());
  placed(f);
  f.pressCourse(2);
  // The same cell is red for course 1. MAT has no twin to place, so what ING holds in section B
  // does not matter to it.
  EXPECT_EQ(f.cellAttribute(Section::A, 1, Tuesday, 3), 10);
}

TEST(CourseSelection, RowsOfTheListAndAroundIt) {
  struct Case {
    int row;
    int beeps;
    EditMode mode;
  };
  // Seven courses fill rows 2 to 8. Rows 1 and 9 lie just outside the list, and row 6 is course 5,
  // which has no hours left; all three are refused with a beep.
  for (const Case c : {Case{1, 1, EditMode::Idle}, Case{2, 0, EditMode::Insert}, Case{8, 0, EditMode::Insert},
                       Case{9, 1, EditMode::Idle}, Case{6, 1, EditMode::Idle}}) {
    EditorFixture f(sharedYearsSchool());
    f.press(21, c.row);
    EXPECT_EQ(f.console.beeps(), c.beeps) << c.row;
    EXPECT_EQ(f.state.edit.mode, c.mode) << c.row;
  }
}

}  // namespace
}  // namespace orario
