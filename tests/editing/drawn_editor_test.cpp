// SPDX-License-Identifier: GPL-3.0-or-later
// A pass draws only what changed: whatever the presses and keys before it,
// the screen it leaves is the one a whole drawing from the same state draws
// on a fresh screen, cell for cell, cursor and colours too.

#include "editing/drawn_editor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editing/editor_drawing.h"
#include "editing_fixture.h"
#include "file_test_support.h"
#include "files/timetable_file.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::sharedYearsSchool;

// A control key sends its letter's place in the alphabet: Z is the 26th, 0x1a, and Y the 25th,
// 0x19.
const std::string ctrlZ = "\x1a";
const std::string ctrlY = "\x19";

// Four years of ten hours and thirty courses: the 50-row screen, course 24 on row 25.
TimetableModel tallSchool() {
  std::vector<Course> courses;
  // The remainders mix the kinds of course. Course 24 falls in year 4 (23 % 4 + 1), has no section
  // B since 24 divides by 3, and has 3 hours to place. Course 4 is of year 4 with its section B in
  // year 1, so twins also wrap round to an earlier year. Courses 7, 14, 21 and 28 start with no
  // hours left. Colours run from 1 to 15, never 0.
  for (int k = 1; k <= 30; ++k) {
    const int year = (k - 1) % 4 + 1;
    courses.push_back(Course{"C" + std::to_string(k), int16(year), int16(k % 3 == 0 ? 0 : (year % 4) + 1),
                             int16(k % 7 == 0 ? 0 : 3), int16(k % 15 + 1)});
  }
  return testing::makeModel(4, 10, courses);
}

// Where the incremental screen differs from a whole drawing of the same
// state on a fresh screen; empty when it does not.
std::string differenceFromFreshDrawing(EditorFixture& f) {
  testing::ConsoleFixture fresh;
  // The fresh screen takes the height of the one under test before it is drawn, so the rows can
  // differ below only if the drawing itself sets another height.
  fresh.state.screen.setSize(screenColumns, f.state.screen.rows());
  // This drawing is given the model and the edit state but not f.state.drawn, so a wrong record of
  // what is on the screen cannot spoil both sides alike.
  drawEditor(fresh.state.screen, f.state.model, f.state.edit);
  const TextScreen& a = f.state.screen;
  const TextScreen& b = fresh.state.screen;
  if (a.rows() != b.rows()) return "rows " + std::to_string(a.rows()) + " against " + std::to_string(b.rows());
  for (int row = 1; row <= a.rows(); ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      // A cell is its character and its attribute together, so a letter left in the wrong colour
      // or still blinking counts as a difference. The first one found, row by row, is the one
      // reported.
      if (a.buffer().at(row, column) != b.buffer().at(row, column)) {
        return "row " + std::to_string(row) + ", column " + std::to_string(column) + ": '" +
               std::string(1, char(a.buffer().at(row, column).character)) + "' " +
               std::to_string(a.buffer().at(row, column).attribute) + " against '" +
               std::string(1, char(b.buffer().at(row, column).character)) + "' " +
               std::to_string(b.buffer().at(row, column).attribute);
      }
    }
  }
  // Equal cells are not enough: a pass that left the cursor or the colours elsewhere would show
  // only at the next write.
  if (a.cursorRow() != b.cursorRow() || a.cursorColumn() != b.cursorColumn()) {
    return "cursor " + std::to_string(a.cursorRow()) + "," + std::to_string(a.cursorColumn()) + " against " +
           std::to_string(b.cursorRow()) + "," + std::to_string(b.cursorColumn());
  }
  if (a.foreground() != b.foreground() || a.background() != b.background()) return "colours";
  return "";
}

// The press and the answers to its prompts are all queued before the single pass runs, since
// nothing can be added while it is under way.
void pressButton(EditorFixture& f, const layout::Button& button, const std::vector<std::string>& lines) {
  f.console.queuePress(testing::menuColumn, button.labelRow());
  for (const std::string& line : lines) f.console.queueLine(line);
  runPass(f.state);
}

// For steps that write the state directly: it draws the changes with no press or key, and
// f.state.drawn carries over from one call to the next.
void redraw(EditorFixture& f) { drawEditorChanges(f.state.screen, f.state.model, f.state.edit, f.state.drawn); }

// The example: five teachers with hours off, section-B twins.
TimetableModel demoWithTeachers() {
  return loadTimetableFile(std::string(ORARIO_SOURCE_DIR) + "/examples/CORSI.INP");
}

// Leaves course 1 at year 1, day 2, hour 3. Pressing that same cell again picks the lesson up,
// which several cases build on.
void place(EditorFixture& f) {
  f.pressCourse(1);
  f.pressCell(1, 2, 3);
}

// Schools and steps are plain function pointers, so each case builds its own model and its lambdas
// can capture nothing. An ASSERT that fails inside a lambda leaves only that lambda; the
// comparison after it still runs.
TEST(DrawnEditor, EachPassLeavesTheScreenAWholeDrawingWould) {
  struct Case {
    const char* what;
    TimetableModel (*school)();
    void (*steps)(EditorFixture&);
  };
  const Case cases[] = {
      {"a course chosen", sharedYearsSchool, [](EditorFixture& f) { f.pressCourse(6); }},
      {"a lesson placed", sharedYearsSchool, place},
      {"picked up, then dropped elsewhere", sharedYearsSchool,
       [](EditorFixture& f) {
         place(f);
         f.pressCell(1, 2, 3);
         f.pressCell(1, 4, 2);
       }},
      {"placed, taken back, made again", sharedYearsSchool,
       [](EditorFixture& f) {
         place(f);
         f.key(ctrlZ);
         // Shows that the key did take the lesson back; without it, a key that did nothing would
         // also leave a matching screen.
         ASSERT_EQ(f.lesson(Section::A, 1, 2, 3), 0);
         f.key(ctrlY);
         ASSERT_EQ(f.lesson(Section::A, 1, 2, 3), 1);
       }},
      {"picked up, then \"Cancella\"", sharedYearsSchool,
       [](EditorFixture& f) {
         place(f);
         f.pressCell(1, 2, 3);
         f.pressDelete();
       }},
      {"the last hour of a course placed, its row blanked", sharedYearsSchool,
       [](EditorFixture& f) {
         f.pressCourse(4);
         f.pressCell(3, 1, 1);
       }},
      {"a press that changes nothing", sharedYearsSchool,
       [](EditorFixture& f) {
         place(f);
         f.press(testing::menuColumn, layout::loadButton.bottomRow() + 1);
       }},
      {"the help box", sharedYearsSchool, [](EditorFixture& f) { f.key("?"); }},
      {"the help box gone at a key", sharedYearsSchool,
       [](EditorFixture& f) {
         place(f);
         f.key("?");
         f.key("x");
       }},
      {"a failed load's notice", sharedYearsSchool,
       [](EditorFixture& f) { pressButton(f, layout::loadButton, {"manca.dat"}); }},
      {"a press after the notice", sharedYearsSchool,
       [](EditorFixture& f) {
         pressButton(f, layout::loadButton, {"manca.dat"});
         f.pressCourse(2);
       }},
      {"a dump's notice", sharedYearsSchool,
       [](EditorFixture& f) {
         place(f);
         f.key("P");
       }},
      {"a load", sharedYearsSchool,
       [](EditorFixture& f) {
         testing::writeBytes("alto.dat", formatTimetable(tallSchool()));
         pressButton(f, layout::loadButton, {"alto.dat"});
         // A load that failed would leave the old timetable correctly drawn and the case would
         // pass, so the new height is checked as proof that it was read.
         ASSERT_EQ(f.state.screen.rows(), 50);
       }},
      {"a press after a load", sharedYearsSchool,
       [](EditorFixture& f) {
         testing::writeBytes("alto.dat", formatTimetable(tallSchool()));
         pressButton(f, layout::loadButton, {"alto.dat"});
         f.pressCourse(24);
         f.pressCell(4, 6, 10);
       }},
      // The state is the truth, whatever made it: changes no press makes.
      {"a twin taken in the later year while its course is chosen", sharedYearsSchool,
       [](EditorFixture& f) {
         f.pressCourse(6);
         // Course 6 needs the same hour in 1 A and 2 B. Course 3 put into 2 B on day 1, hour 1
         // therefore concerns the marks of year 1 too, though no cell there changed.
         f.state.model.timetable.set(2, 1, 1, int(Section::B), 3);
         redraw(f);
       }},
      {"the picked-up lesson blinking in one year, then in another", sharedYearsSchool,
       [](EditorFixture& f) {
         f.state.edit.mode = EditMode::Move;
         f.state.edit.pickedLesson = PickedLesson{1, Slot{2, 3, 4}};
         redraw(f);
         // Only the year differs, 2 then 3, with day 3 and hour 4 kept. A comparison by day and
         // hour alone would miss the move.
         f.state.edit.pickedLesson = PickedLesson{1, Slot{3, 3, 4}};
         redraw(f);
       }},
      // Rossi Maria teaches ITA of 1ª A and STO of 3ª A: a lesson of hers in
      // 1ª A makes her busy in 3ª A's marks, on that day only.
      {"a teacher's lesson in another year while a course of hers is chosen", demoWithTeachers,
       [](EditorFixture& f) {
         f.pressCourse(12);
         f.state.model.timetable.set(1, 2, 3, int(Section::A), 1);
         redraw(f);
         f.state.model.timetable.set(1, 2, 3, int(Section::A), 0);
         redraw(f);
         f.state.model.timetable.set(1, 4, 1, int(Section::A), 1);
         redraw(f);
       }},
      {"50 rows, the course on row 25 chosen and placed", tallSchool,
       [](EditorFixture& f) {
         f.pressCourse(24);
         f.pressCell(4, 3, 10);
         // The second press on the cell picks the lesson up, and the third drops it on day 5, hour
         // 9.
         f.pressCell(4, 3, 10);
         f.pressCell(4, 5, 9);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case and before the fixture, so it outlives the fixture and a file
    // written by one case is not there for the next.
    testing::ScratchDirectory dir;
    EditorFixture f(c.school());
    c.steps(f);
    EXPECT_EQ(differenceFromFreshDrawing(f), "");
  }
}

TEST(DrawnEditor, APassThatChangesNothingWritesNoCell) {
  EditorFixture f(tallSchool());
  f.pressCourse(5);
  const std::uint64_t before = f.state.screen.buffer().generation;
  // Cleared after the choice of the course has been drawn, so only the next pass can set it.
  // Comparing cells would not do: one rewritten with its own value looks the same.
  f.state.screen.buffer().changedRows = 0;
  f.press(testing::menuColumn, layout::loadButton.bottomRow() + 1);
  EXPECT_EQ(f.state.screen.buffer().generation, before);
  EXPECT_EQ(f.state.screen.buffer().changedRows, 0u);
}

TEST(DrawnEditor, WhatAnythingElseWroteIsDrawnOverWhole) {
  EditorFixture f(sharedYearsSchool());
  place(f);
  // Upsets all that the comparison looks at, colours, cursor and cells, while the model and the
  // edit state stay as they were. With no press queued, the pass has only the screen itself to
  // tell it that something is wrong.
  f.state.screen.setColour(colour::red, colour::blue);
  f.state.screen.moveCursor(10, 40);
  f.state.screen.writeText("scritto");
  runPass(f.state);
  EXPECT_EQ(differenceFromFreshDrawing(f), "");
}

// Random presses anywhere on the list, the grids and the buttons, and keys,
// on both heights: the screen after every step is the whole drawing's.

TEST(DrawnEditor, RandomPressesAndKeysLeaveTheScreenAWholeDrawingWould) {
  for (TimetableModel (*school)() : {sharedYearsSchool, tallSchool, demoWithTeachers}) {
    EditorFixture f(school());
    // Seeded alike for each school, so a failing step comes back on the next run. The
    // distribution's results are left to the standard library, so another one may give other
    // steps.
    std::mt19937 random(33);
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    // Taken once, as no step below loads another timetable.
    const int lastRow = gridLastRow(f.state.model);
    for (int step = 0; step < 1500; ++step) {
      std::string what;
      // Of ten draws, two choose a course, three press the grids and one goes to each other kind.
      // The four keys share a tenth, so V comes about once in 40 steps.
      switch (pick(0, 9)) {
        case 0:
        case 1: {
          const int course = pick(1, f.state.model.courseCount);
          what = "course " + std::to_string(course);
          f.pressCourse(course);
          break;
        }
        case 2:
        case 3:
        case 4: {
          // One column past either side is included, so some presses just miss. Column and row are
          // drawn in separate statements because the order in which a call's arguments are
          // evaluated is not fixed, and the sequence would depend on it.
          const int column = pick(layout::gridPressFirstColumn - 1, layout::gridPressLastColumn + 1);
          const int row = pick(2, lastRow);
          what = "cell " + std::to_string(column) + "," + std::to_string(row);
          f.press(column, row);
          break;
        }
        case 5:
          what = "\"Cancella\"";
          f.pressDelete();
          break;
        case 6:
          what = "\"Rinuncia\"";
          f.pressAbandon();
          break;
        case 7:
          what = "Ctrl-Z";
          f.key(ctrlZ);
          break;
        case 8:
          what = "Ctrl-Y";
          f.key(ctrlY);
          break;
        default: {
          // V opens and closes a teacher's week, over which the presses
          // above change the hours off.
          const char* keys[] = {"?", "x", " ", "V"};
          what = keys[pick(0, 3)];
          f.key(what);
          break;
        }
      }
      // Compared after every step, not at the end, since a later drawing could cover a wrong cell.
      // The ASSERT ends the whole test at the first difference, so the step it names is the one
      // that caused it.
      const std::string difference = differenceFromFreshDrawing(f);
      ASSERT_EQ(difference, "") << "step " << step << ", " << what;
    }
  }
}

}  // namespace
}  // namespace orario
