/*
 * Presses list rows, grid cells and commands of a lesson editor and checks the mode, the model,
 * the screen and the beeps that follow. A press on a course selects it and marks the free cells of
 * its year, green where a lesson may go and red where its section-B twin is taken; a press on a
 * green mark places the lesson, and a press on a lesson while idle picks it up to be moved or
 * deleted. Model, screen and edit mode live together in the fixture's state, so a lesson put
 * straight into the model needs a redraw before cells are pressed.
 */
#include "editing/lesson_editing.h"

#include <gtest/gtest.h>

#include <functional>

#include "editing_fixture.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::greenMark;
using testing::sharedYearsSchool;
using testing::textAt;

constexpr int Monday = 1, Tuesday = 2, Wednesday = 3, Saturday = 6;

// The walk from the first press to "Nullo": select course 6, then drop one
// of its lessons on a green cell.
TEST(LessonEditing, PlacingALessonFromTheCourseList) {
  EditorFixture f(sharedYearsSchool());
  // A press gives the column first and then the row, while the reads of the screen below give the
  // row first. Course k stands on list row k + 1, so row 7 selects course 6.
  f.press(20, 7);
  EXPECT_EQ(f.state.edit.mode, EditMode::Insert);
  EXPECT_EQ(f.state.edit.selectedCourse, 6);
  EXPECT_EQ(f.statusText(), "  Inserimento   ");
  EXPECT_EQ(f.state.screen.readAttribute(25, 1), 0x1E);
  EXPECT_EQ(textAt(f.state.screen, 7, 20, 3), "SC ");
  // 0x82 is the blink bit 0x80 over the course's own colour 2; once the lesson is placed the
  // attribute is plain 2 again.
  EXPECT_EQ(f.state.screen.readAttribute(7, 20), 0x82) << "the selected name blinks in its colour";
  EXPECT_EQ(f.cellText(Section::A, 1, Wednesday, 4), greenMark);
  EXPECT_EQ(f.cellAttribute(Section::A, 1, Wednesday, 4), 10);

  // Year, day, hour, and then the column within the cell: 2 is the last of its three.
  f.pressCell(1, Wednesday, 4, 2);
  EXPECT_EQ(f.console.beeps(), 0);
  EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
  EXPECT_EQ(f.statusText(), "     Nullo      ");
  EXPECT_EQ(f.lesson(Section::A, 1, Wednesday, 4), 6);
  // The twin goes in with the lesson, in year 2 of section B although the press was in year 1 of
  // section A.
  EXPECT_EQ(f.lesson(Section::B, 2, Wednesday, 4), 6);
  // The lesson and its twin take one hour between them, not two.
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
  // Brings a new fixture to the mode the case starts from, without a beep.
  std::function<void(EditorFixture&)> start;
  std::function<void(EditorFixture&)> press;
  EditMode mode;
  int beeps;
  bool modelChanges;
};

// Lays out the timetable the table of transitions starts from, without going through presses, so
// the editor is still idle afterwards.
void placed(EditorFixture& f) {
  // ITA on Monday hour 1 and FR on Tuesday hour 2 of year 3; ING in year 2
  // takes section-B year 1 on Tuesday hour 3.
  placeLesson(f.state.model, 1, {1, Monday, 1});
  // The twin of ING lands in year 1 of section B, where ITA has its twin too. With ITA selected,
  // Tuesday hour 3 of year 1 is therefore red although its section-A cell is empty.
  placeLesson(f.state.model, 3, {2, Tuesday, 3});
  // The lessons above went into the model alone; the screen shows them only after this.
  drawFullScreen(f.state.screen, f.state.model);
}
void idle(EditorFixture& f) { placed(f); }
// Course 1, ITA, still has hours left after the one lesson placed, so the press selects it.
void inserting(EditorFixture& f) {
  placed(f);
  f.pressCourse(1);
}
// With nothing selected, a press on the ITA lesson picks it up instead of being refused.
void moving(EditorFixture& f) {
  placed(f);
  f.pressCell(1, Monday, 1);
}

// In each row with a beep the mode stays what the start left and the model is untouched. The model
// changes in three rows only: a green mark pressed while inserting, a green mark pressed while
// moving, and Cancella on a lesson picked up. Rinuncia is silent in all three modes, also when
// there is nothing to give up.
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

TEST(LessonEditing, EveryTransition) {
  for (const Transition& t : transitions) {
    EditorFixture f(testing::sharedYearsSchool());
    t.start(f);
    // The beeps counted further down must come from the press under test alone, so the start may
    // not have made any.
    ASSERT_EQ(f.console.beeps(), 0) << t.name;
    // Copied after the start, so that the lessons it placed do not count as a change made by the
    // press.
    const TimetableModel before = f.state.model;
    const ScreenBuffer screenBefore = f.state.screen.buffer();
    t.press(f);
    EXPECT_EQ(f.state.edit.mode, t.mode) << t.name;
    EXPECT_EQ(f.console.beeps(), t.beeps) << t.name;
    EXPECT_EQ(f.state.model != before, t.modelChanges) << t.name;
    if (t.beeps > 0) {
      // A refused press changes nothing but the status line it is followed by.
      for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
          // Stops at the first cell that differs instead of reporting up to 24 × 80 of them; it
          // also ends the test, so later transitions are not tried.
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
  f.pressCell(1, Saturday, 5);
  // ITA is in year 1 in both sections, so old and new places are checked in A and B alike: a twin
  // left behind would hold its cell for good.
  EXPECT_EQ(f.lesson(Section::A, 1, Monday, 1), 0);
  EXPECT_EQ(f.lesson(Section::B, 1, Monday, 1), 0);
  EXPECT_EQ(f.lesson(Section::A, 1, Saturday, 5), 1);
  EXPECT_EQ(f.lesson(Section::B, 1, Saturday, 5), 1);
  EXPECT_EQ(f.cellText(Section::A, 1, Monday, 1), "   ");
  EXPECT_EQ(f.cellText(Section::B, 1, Monday, 1), "   ");
  EXPECT_EQ(f.cellText(Section::A, 1, Saturday, 5), "ITA");
  EXPECT_EQ(f.cellText(Section::B, 1, Saturday, 5), "ITA");
  // The same 5 as before the move: taking the lesson up and setting it down again costs no hour.
  EXPECT_EQ(f.state.model.courses[1].hoursLeft, 5);
}

TEST(LessonEditing, TheLastHourEmptiesTheListRowAndALaterPressThereBeeps) {
  EditorFixture f(sharedYearsSchool());
  // FR has a single hour to place, so one lesson uses it up.
  f.pressCourse(4);
  f.pressCell(3, Monday, 1);
  EXPECT_EQ(f.state.model.courses[4].hoursLeft, 0);
  // Columns 19 to 26: the column before the name, the name from 20, and the count that ends at 26.
  EXPECT_EQ(textAt(f.state.screen, 5, 19, 8), std::string(8, ' '));
  f.pressCourse(4);
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
}

TEST(LessonEditing, AnyOfTheThreeColumnsOfAGreenCellPlacesIntoThatCell) {
  for (const int offset : {0, 1, 2}) {
    EditorFixture f(sharedYearsSchool());
    f.pressCourse(2);
    // The mark fills three columns, and a press on any of them must find the same cell.
    f.pressCell(1, Tuesday, 2, offset);
    EXPECT_EQ(f.lesson(Section::A, 1, Tuesday, 2), 2) << offset;
    EXPECT_EQ(f.cellText(Section::A, 1, Tuesday, 2), "MAT") << offset;
  }
}

TEST(LessonEditing, CancellaAndRinunciaActOnTheBlinkingLessonAfterRefusedPresses) {
  for (const bool cancel : {true, false}) {
    EditorFixture f(sharedYearsSchool());
    placed(f);
    // A second ITA lesson gives the refused presses a lesson of the same course to land on, so
    // that acting on the wrong one would show.
    placeLesson(f.state.model, 1, {1, Monday, 2});
    drawFullScreen(f.state.screen, f.state.model);
    f.pressCell(1, Monday, 1);
    f.pressCell(1, Monday, 2);  // another lesson: refused
    f.pressCell(1, Tuesday, 3);  // red: refused
    f.pressCourse(2);            // the list: refused
    EXPECT_EQ(f.console.beeps(), 3);
    // Both must act on Monday hour 1, picked up first, and not on the cell pressed last.
    cancel ? f.pressDelete() : f.pressAbandon();
    EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
    EXPECT_EQ(f.lesson(Section::A, 1, Monday, 1), cancel ? 0 : 1);
    EXPECT_EQ(f.lesson(Section::A, 1, Monday, 2), 1);
    EXPECT_EQ(f.cellText(Section::A, 1, Monday, 1), cancel ? "   " : "ITA");
    EXPECT_EQ(f.cellAttribute(Section::A, 1, Monday, 1) & 0x80, 0) << "nothing blinks any more";
    // Two lessons placed leave 4 hours; deleting one gives its hour back and makes 5, while giving
    // up the move leaves 4.
    EXPECT_EQ(f.state.model.courses[1].hoursLeft, cancel ? 5 : 4);
  }
}

TEST(LessonEditing, CancellaListsACourseWithNoHoursLeftAgain) {
  EditorFixture f(sharedYearsSchool());
  f.pressCourse(4);
  f.pressCell(3, Wednesday, 2);
  ASSERT_EQ(textAt(f.state.screen, 5, 20, 7), std::string(7, ' '));
  // The same cell again, now in idle mode: this picks the lesson up, which Cancella needs.
  f.pressCell(3, Wednesday, 2);
  f.pressDelete();
  EXPECT_EQ(f.lesson(Section::A, 3, Wednesday, 2), 0);
  EXPECT_EQ(f.lesson(Section::B, 3, Wednesday, 2), 0);
  EXPECT_EQ(f.cellText(Section::B, 3, Wednesday, 2), "   ");
  EXPECT_EQ(textAt(f.state.screen, 5, 20, 7), "FR    1");
}

TEST(LessonEditing, ShortNamesLeaveNoBlockBehind) {
  EditorFixture f(sharedYearsSchool());
  f.pressCourse(7);  // "T", year 3
  f.pressCell(3, Monday, 1);
  EXPECT_EQ(f.cellText(Section::A, 3, Monday, 1), "T  ");
  f.pressCourse(4);  // "FR", year 3 too
  // Offset 2 is the third column of the cell, a blank in "T  ", yet the cell is taken and the
  // press must be refused.
  f.pressCell(3, Monday, 1, 2);
  EXPECT_EQ(f.console.beeps(), 1) << "the blank after a short name is no mark";
  // The refused press left FR selected, so it can be placed without going back to the list.
  f.pressCell(3, Monday, 2);
  EXPECT_EQ(f.cellText(Section::A, 3, Monday, 2), "FR ");
  EXPECT_EQ(f.cellText(Section::B, 3, Monday, 2), "FR ");
  EXPECT_EQ(f.cellText(Section::A, 3, Monday, 1), "T  ");
}

TEST(LessonEditing, ABlinkingCourseColourStillBlinksWhenSelected) {
  EditorFixture f(sharedYearsSchool());
  f.pressCourse(7);  // colour 28: 12 blinking
  // 28 is 16 + 12, and shows as 0x80 | 12 = 0x8C. Selecting sets a blink bit that is already
  // there, and giving up must not clear it.
  EXPECT_EQ(f.state.screen.readAttribute(8, 20), 0x8C);
  f.pressAbandon();
  EXPECT_EQ(f.state.screen.readAttribute(8, 20), 0x8C) << "its own colour blinks as loaded";
}

TEST(LessonEditing, TwinsInEarlierSameAndLaterYearsOfSectionB) {
  struct Case {
    int course, yearA, yearB;
  };
  // Year in A, then in B: 2 and 1, 1 and 1, 1 and 2.
  for (const Case c : {Case{3, 2, 1}, Case{1, 1, 1}, Case{6, 1, 2}}) {
    EditorFixture f(sharedYearsSchool());
    f.pressCourse(c.course);
    f.pressCell(c.yearA, Saturday, 4);
    EXPECT_EQ(f.lesson(Section::B, c.yearB, Saturday, 4), c.course);
    EXPECT_EQ(f.cellText(Section::B, c.yearB, Saturday, 4), nameField(f.state.model.courses[c.course].name));
    // Picked up and set down on Monday hour 2: the twin must leave its old cell in its own year,
    // which need not be the year pressed.
    f.pressCell(c.yearA, Saturday, 4);
    f.pressCell(c.yearA, Monday, 2);
    EXPECT_EQ(f.lesson(Section::B, c.yearB, Saturday, 4), 0);
    EXPECT_EQ(f.cellText(Section::B, c.yearB, Saturday, 4), "   ");
    EXPECT_EQ(f.cellText(Section::B, c.yearB, Monday, 2), nameField(f.state.model.courses[c.course].name));
  }
}

TEST(CourseSelection, MarksFreeCellsGreenAndTakenTwinsRed) {
  EditorFixture f(sharedYearsSchool());
  placed(f);  // ING (year 2) holds section-B year 1 on Tuesday hour 3
  f.pressCourse(1);
  for (int d = 1; d <= 6; ++d) {
    for (int h = 1; h <= 5; ++h) {
      const std::string shown = f.cellText(Section::A, 1, d, h);
      // The cell that holds a lesson keeps its name and colour; marks go on empty cells only.
      if (d == Monday && h == 1) {
        EXPECT_EQ(shown, "ITA");
        EXPECT_EQ(f.cellAttribute(Section::A, 1, d, h), 14);
      } else {
        EXPECT_EQ(shown, greenMark);
        // 12 is the red of a taken twin, here under ING's, and 10 the green of the other cells.
        EXPECT_EQ(f.cellAttribute(Section::A, 1, d, h), d == Tuesday && h == 3 ? 12 : 10) << d << "," << h;
      }
    }
  }
  EXPECT_EQ(f.cellText(Section::A, 2, Tuesday, 3), "ING") << "other years keep what they showed";
  EXPECT_EQ(f.cellText(Section::A, 2, Monday, 1), "   ");
  EXPECT_EQ(textAt(f.state.screen, 2, 25, 2), " 5") << "the count does not blink";
  EXPECT_EQ(f.state.screen.readAttribute(2, 26), 15);
}

TEST(CourseSelection, ACourseWithoutSectionBMarksEveryFreeCellGreen) {
  EditorFixture f(sharedYearsSchool());
  placed(f);
  f.pressCourse(2);
  // The very cell that is red for ITA: MAT has no twin that ING's could stand in the way of.
  EXPECT_EQ(f.cellAttribute(Section::A, 1, Tuesday, 3), 10);
}

TEST(CourseSelection, RowsOfTheListAndAroundIt) {
  struct Case {
    int row;
    int beeps;
    EditMode mode;
  };
  // Rows 2 and 8 are the first and last of the seven courses, 1 and 9 lie just outside the list,
  // and row 6 is course 5, which has no hours to place.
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
