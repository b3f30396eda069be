// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-Z and Ctrl-Y: a change taken back leaves the timetable exactly as it
// was before it, a change made again exactly as it was after it, and the
// screen shows whichever it is.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "editing/edit_history.h"
#include "editing_fixture.h"
#include "model/lesson_change.h"
#include "timetable_rules.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::greenMark;
using testing::makeModel;
using testing::sharedYearsSchool;
using testing::textAt;

constexpr int16 Monday = 1, Tuesday = 2, Friday = 5, Saturday = 6;
const std::string ctrlZ = "\x1a";
const std::string ctrlY = "\x19";

// A history of ten thousand changes must stay small: one change is a few
// numbers, never a copy of the timetable or anything on the heap.
TEST(EditHistory, AChangeIsAFewNumbers) {
  EXPECT_TRUE(std::is_trivially_copyable_v<LessonChange>);
  EXPECT_LE(sizeof(LessonChange), 24u);
  // A step of the history, which may also be a change of teachers, no more than a few numbers more.
  EXPECT_LE(sizeof(EditStep), 32u);
}

// Each change as the editing rules make it, on a timetable that has
// lessons already: taken back, the model is the one before; made again,
// the one after.
TEST(EditHistory, TakingBackAndMakingAgainGiveTheTimetableBeforeAndAfter) {
  struct Case {
    const char* name;
    std::function<LessonChange(TimetableModel&)> edit;  // describes the change, then makes it
    // ING's twin cell held by SC instead, as a file written by hand may have it.
    bool twinElsewhere = false;
  };
  const Case cases[] = {
      {"placed, with a twin in a later year",
       [](TimetableModel& m) {
         placeLesson(m, 6, {1, Friday, 3});
         return placementOf(6, {1, Friday, 3});
       }},
      {"placed, no section B",
       [](TimetableModel& m) {
         placeLesson(m, 2, {1, Friday, 3});
         return placementOf(2, {1, Friday, 3});
       }},
      {"moved, with a twin in an earlier year",
       [](TimetableModel& m) {
         const LessonChange c = moveOf(m, 3, {2, Tuesday, 3}, {2, Saturday, 5});
         moveLesson(m, 3, {2, Tuesday, 3}, {2, Saturday, 5});
         return c;
       }},
      {"moved, no section B",
       [](TimetableModel& m) {
         const LessonChange c = moveOf(m, 2, {1, Monday, 2}, {1, Saturday, 1});
         moveLesson(m, 2, {1, Monday, 2}, {1, Saturday, 1});
         return c;
       }},
      {"removed, with a twin in the same year",
       [](TimetableModel& m) {
         const LessonChange c = removalOf(m, {1, Monday, 1});
         EXPECT_EQ(removeLesson(m, {1, Monday, 1}), 1);
         return c;
       }},
      {"removed, the last hour given back to a course with none left",
       [](TimetableModel& m) {
         const LessonChange c = removalOf(m, {3, Tuesday, 2});
         EXPECT_EQ(removeLesson(m, {3, Tuesday, 2}), 4);
         return c;
       }},
      {"removed, its twin's cell held by another course",
       [](TimetableModel& m) {
         const LessonChange c = removalOf(m, {2, Tuesday, 3});
         EXPECT_EQ(removeLesson(m, {2, Tuesday, 3}), 3);
         return c;
       },
       true},
      {"moved, its twin's cell held by another course",
       [](TimetableModel& m) {
         const LessonChange c = moveOf(m, 3, {2, Tuesday, 3}, {2, Monday, 4});
         moveLesson(m, 3, {2, Tuesday, 3}, {2, Monday, 4});
         return c;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimetableModel model = sharedYearsSchool();
    placeLesson(model, 1, {1, Monday, 1});
    placeLesson(model, 2, {1, Monday, 2});
    placeLesson(model, 3, {2, Tuesday, 3});
    placeLesson(model, 4, {3, Tuesday, 2});
    if (c.twinElsewhere) model.timetable.set(1, Tuesday, 3, 2, 6);
    const TimetableModel before = model;
    const LessonChange change = c.edit(model);
    const TimetableModel after = model;
    ASSERT_NE(before, after);
    takeBack(model, change);
    EXPECT_EQ(model, before);
    makeAgain(model, change);
    EXPECT_EQ(model, after);
  }
}

TEST(EditHistory, UndoAndRedoWalkTheChangesAndANewChangeDropsTheOnesTakenBack) {
  TimetableModel model = makeModel(1, 1, {{"MAT", 1, 0, 6, 11}});
  const TimetableModel read = model;
  EditHistory history;
  EXPECT_FALSE(undoLast(model, history));
  EXPECT_FALSE(redoNext(model, history));

  for (const int16 day : {Monday, Tuesday}) {
    placeLesson(model, 1, {1, day, 1});
    remember(history, placementOf(1, {1, day, 1}));
  }
  const TimetableModel two = model;
  ASSERT_TRUE(undoLast(model, history));
  ASSERT_TRUE(undoLast(model, history));
  EXPECT_EQ(model, read);
  EXPECT_FALSE(undoLast(model, history)) << "nothing before the timetable read";
  ASSERT_TRUE(redoNext(model, history));
  ASSERT_TRUE(redoNext(model, history));
  EXPECT_EQ(model, two);
  EXPECT_FALSE(redoNext(model, history));

  // Back one, then a change of another kind: Tuesday's placement is gone for good.
  ASSERT_TRUE(undoLast(model, history));
  placeLesson(model, 1, {1, Saturday, 1});
  remember(history, placementOf(1, {1, Saturday, 1}));
  EXPECT_FALSE(redoNext(model, history));
  EXPECT_EQ(history.changes.size(), 2u);
  ASSERT_TRUE(undoLast(model, history));
  ASSERT_TRUE(undoLast(model, history));
  EXPECT_EQ(model, read);
  ASSERT_TRUE(redoNext(model, history));
  ASSERT_TRUE(redoNext(model, history));
  EXPECT_EQ(courseAt(model, {1, Saturday, 1}, Section::A), 1);
  EXPECT_EQ(courseAt(model, {1, Tuesday, 1}, Section::A), 0);
}

// A change of teachers is a step as a lesson's is, in the same order.
TEST(EditHistory, TeacherChangesAreStepsBesideTheLessons) {
  TimetableModel model = makeModel(1, 1, {{"MAT", 1, 0, 6, 11}});
  model.teachers = {{"Rossi Maria", {1}, {}}};
  const TimetableModel read = model;
  EditHistory history;
  const std::vector<Teacher> rossi = model.teachers;
  const std::vector<Teacher> neri = {{"Neri Sofia", {1}, {{Monday, 1}}}};
  model.teachers = neri;
  remember(history, TeachersChange{rossi, neri});
  placeLesson(model, 1, {1, Tuesday, 1});
  remember(history, placementOf(1, {1, Tuesday, 1}));
  const TimetableModel both = model;

  ASSERT_TRUE(undoLast(model, history));
  EXPECT_EQ(model.teachers, neri);
  EXPECT_EQ(courseAt(model, {1, Tuesday, 1}, Section::A), 0);
  ASSERT_TRUE(undoLast(model, history));
  EXPECT_EQ(model, read);
  ASSERT_TRUE(redoNext(model, history));
  EXPECT_EQ(model.teachers, neri);
  ASSERT_TRUE(redoNext(model, history));
  EXPECT_EQ(model, both);
}

// The keys on the running editor: the screen drawn from the timetable after
// each, the list's count too, the beep when there is nothing to do.
TEST(EditHistory, TheKeysTakeBackAndMakeAgainWhatThePressesDid) {
  EditorFixture f(sharedYearsSchool());
  const TimetableModel read = f.state.model;
  f.pressCourse(6);
  f.pressCell(1, Tuesday, 4);
  ASSERT_EQ(f.lesson(Section::B, 2, Tuesday, 4), 6);
  const TimetableModel placed = f.state.model;
  f.pressCell(1, Tuesday, 4);
  f.pressCell(1, Saturday, 1);
  const TimetableModel moved = f.state.model;
  f.pressCell(1, Saturday, 1);
  f.pressDelete();
  ASSERT_EQ(f.lesson(Section::A, 1, Saturday, 1), 0);
  ASSERT_EQ(f.console.beeps(), 0);

  f.key(ctrlZ);
  EXPECT_EQ(f.state.model, moved);
  EXPECT_EQ(f.cellText(Section::A, 1, Saturday, 1), "SC ");
  EXPECT_EQ(f.cellText(Section::B, 2, Saturday, 1), "SC ");
  EXPECT_EQ(textAt(f.state.screen, 7, 20, 7), "SC    1");
  f.key(ctrlZ);
  EXPECT_EQ(f.state.model, placed);
  EXPECT_EQ(f.cellText(Section::A, 1, Saturday, 1), "   ");
  EXPECT_EQ(f.cellText(Section::B, 2, Tuesday, 4), "SC ");
  f.key(ctrlZ);
  EXPECT_EQ(f.state.model, read);
  EXPECT_EQ(f.cellText(Section::A, 1, Tuesday, 4), "   ");
  EXPECT_EQ(f.cellText(Section::B, 2, Tuesday, 4), "   ");
  EXPECT_EQ(textAt(f.state.screen, 7, 20, 7), "SC    2");
  EXPECT_EQ(f.console.beeps(), 0);
  f.key(ctrlZ);
  EXPECT_EQ(f.console.beeps(), 1) << "nothing left to take back";
  EXPECT_EQ(f.state.model, read);

  f.key(ctrlY);
  f.key(ctrlY);
  EXPECT_EQ(f.state.model, moved);
  EXPECT_EQ(f.cellText(Section::A, 1, Saturday, 1), "SC ");
  f.key(ctrlY);
  EXPECT_EQ(f.lesson(Section::A, 1, Saturday, 1), 0);
  EXPECT_EQ(textAt(f.state.screen, 7, 20, 7), "SC    2");
  EXPECT_EQ(f.console.beeps(), 1);
  f.key(ctrlY);
  EXPECT_EQ(f.console.beeps(), 2) << "nothing left to make again";
  EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
}

// In Insert or Move mode a key first gives up as "Rinuncia" does: no mark,
// nothing blinking, the status line "Nullo"; then it acts, or beeps.
TEST(EditHistory, TheKeysGiveUpASelectionOrAPickUpFirst) {
  struct Case {
    const char* name;
    std::string key;
    bool somethingDoneBefore;
    std::function<void(EditorFixture&)> enterMode;
    int beeps;
  };
  const auto selecting = [](EditorFixture& f) { f.pressCourse(2); };
  const auto pickingUp = [](EditorFixture& f) { f.pressCell(1, Monday, 1); };
  const Case cases[] = {
      {"Ctrl-Z while placing", ctrlZ, true, selecting, 0},
      {"Ctrl-Z while moving", ctrlZ, true, pickingUp, 0},
      {"Ctrl-Z while placing, nothing to take back", ctrlZ, false, selecting, 1},
      {"Ctrl-Y while placing", ctrlY, true, selecting, 0},
      {"Ctrl-Y while moving", ctrlY, true, pickingUp, 0},
      {"Ctrl-Y while moving, nothing to make again", ctrlY, false, pickingUp, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(sharedYearsSchool());
    // ITA on Monday 1 before anything can be taken back, or by a press.
    if (c.somethingDoneBefore) {
      f.pressCourse(1);
      f.pressCell(1, Monday, 1);
    } else {
      placeLesson(f.state.model, 1, {1, Monday, 1});
    }
    if (c.key == ctrlY && c.somethingDoneBefore) {
      f.pressCell(1, Monday, 1);
      f.pressDelete();
      f.key(ctrlZ);  // ITA back on Monday 1, its removal to be made again
      ASSERT_EQ(f.lesson(Section::A, 1, Monday, 1), 1);
    }
    const TimetableModel before = f.state.model;
    c.enterMode(f);
    ASSERT_NE(f.state.edit.mode, EditMode::Idle);
    ASSERT_EQ(f.console.beeps(), 0);
    f.key(c.key);
    EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
    EXPECT_EQ(f.statusText(), "     Nullo      ");
    EXPECT_EQ(f.console.beeps(), c.beeps);
    EXPECT_EQ(f.state.model != before, c.beeps == 0);
    for (const int16 day : {Tuesday, Saturday}) EXPECT_NE(f.cellText(Section::A, 1, day, 5), greenMark) << "marks cleared";
    EXPECT_EQ(f.state.screen.readAttribute(layout::courseRow(2), layout::courseNameColumn) & 0x80, 0) << "the list";
    EXPECT_EQ(f.cellAttribute(Section::A, 1, Monday, 1) & 0x80, 0) << "the lesson";
  }
}

// A timetable read starts a new history: nothing of the one before can be
// taken back into it.
TEST(EditHistory, ATimetableReadStartsAfresh) {
  EditorFixture f(sharedYearsSchool());
  f.pressCourse(2);
  f.pressCell(1, Monday, 1);
  testing::installModel(f.state, sharedYearsSchool());
  const TimetableModel read = f.state.model;
  f.key(ctrlZ);
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(f.state.model, read);
}

// Random presses with the two keys among them: every Ctrl-Z gives the
// timetable as it was before the last change still in it, every Ctrl-Y the
// one after the change made again, and the rules hold throughout. The
// timetables are kept here, whole, by the test itself.
TEST(EditHistory, RandomEditingUndoneAndRedoneMatchesTheTimetablesSeen) {
  EditorFixture f(sharedYearsSchool());
  std::mt19937 random(26);
  const std::vector<int> weekly = testing::weeklyHours(f.state.model);
  std::vector<TimetableModel> seen{f.state.model};  // seen[i]: after i changes
  std::size_t at = 0;
  int undos = 0, redos = 0, dropped = 0;
  const int lastRow = gridLastRow(f.state.model);
  for (int step = 0; step < 3000; ++step) {
    const int kind = std::uniform_int_distribution<int>(0, 11)(random);
    const int beepsBefore = f.console.beeps();
    if (kind == 10 || kind == 11) {
      const bool undo = kind == 10;
      f.key(undo ? ctrlZ : ctrlY);
      const bool possible = undo ? at > 0 : at + 1 < seen.size();
      ASSERT_EQ(f.console.beeps(), beepsBefore + (possible ? 0 : 1)) << "step " << step;
      if (possible) {
        at = undo ? at - 1 : at + 1;
        undo ? ++undos : ++redos;
      }
      ASSERT_EQ(f.state.model, seen[at]) << "step " << step;
      ASSERT_EQ(f.state.edit.mode, EditMode::Idle);
    } else {
      if (kind < 3) {
        f.pressCourse(std::uniform_int_distribution<int>(1, 7)(random));
      } else if (kind < 9) {
        f.press(std::uniform_int_distribution<int>(31, 53)(random), std::uniform_int_distribution<int>(3, lastRow - 1)(random));
      } else {
        f.pressDelete();
      }
      if (f.state.model != seen[at]) {
        if (at + 1 < seen.size()) ++dropped;
        seen.resize(at + 1);
        seen.push_back(f.state.model);
        ++at;
      }
    }
    ASSERT_EQ(testing::brokenRule(f.state.model, weekly), "") << "step " << step;
  }
  EXPECT_TRUE(undos > 50 && redos > 20 && dropped > 10) << undos << " " << redos << " " << dropped;
}

}  // namespace
}  // namespace orario
