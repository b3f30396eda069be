// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of random presses over the list, the grid and the buttons: after
// every one the model keeps its rules and the grids show the model.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "editing_fixture.h"
#include "timetable_rules.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::greenMark;

// The screen shows the model: a lesson's cell its course's name, a free cell
// of the year being edited a mark, any other free cell blanks.
void checkCell(const EditorFixture& f, Section section, Slot slot, int step) {
  const TimetableModel& m = f.state.model;
  const int16 course = courseAt(m, slot, section);
  const std::string shown = f.cellText(section, slot.year, slot.day, slot.hour);
  if (course > 0) {
    ASSERT_EQ(shown, nameField(m.courses[course].name)) << "cell shows its lesson, step " << step;
    return;
  }
  int editedYear = 0;
  if (f.state.edit.mode == EditMode::Insert) editedYear = m.courses[f.state.edit.selectedCourse].yearA;
  if (f.state.edit.mode == EditMode::Move) editedYear = m.courses[f.state.edit.pickedLesson.course].yearA;
  if (section == Section::A && slot.year == editedYear) {
    ASSERT_EQ(shown, greenMark) << "free cell of the edited year is marked, step " << step;
  } else {
    ASSERT_EQ(shown, "   ") << "free cell is blank, step " << step;
  }
}

void checkScreen(const EditorFixture& f, int step) {
  const TimetableModel& m = f.state.model;
  for (int y = 1; y <= m.yearCount; ++y) {
    for (int d = 1; d <= 6; ++d) {
      for (int h = 1; h <= m.hourCount; ++h) {
        for (const Section section : {Section::A, Section::B}) {
          checkCell(f, section, Slot{int16(y), int16(d), int16(h)}, step);
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST(EditingProperty, RandomPressesKeepTheModelAndTheScreenInStep) {
  EditorFixture f(testing::sharedYearsSchool());
  std::mt19937 random(20261222);
  const std::vector<int> weekly = testing::weeklyHours(f.state.model);
  const int lastRow = gridLastRow(f.state.model);
  bool sawInsert = false, sawMove = false, sawLessons = false;
  for (int step = 0; step < 4000; ++step) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind < 3) {
      f.press(std::uniform_int_distribution<int>(20, 22)(random), std::uniform_int_distribution<int>(1, 9)(random));
    } else if (kind < 8) {
      f.press(std::uniform_int_distribution<int>(30, 54)(random),
              std::uniform_int_distribution<int>(1, lastRow + 1)(random));
    } else if (kind == 8) {
      f.pressDelete();
    } else {
      f.pressAbandon();
    }
    ASSERT_EQ(testing::brokenRule(f.state.model, weekly), "") << "step " << step;
    checkScreen(f, step);
    if (::testing::Test::HasFatalFailure()) return;
    sawInsert |= f.state.edit.mode == EditMode::Insert;
    sawMove |= f.state.edit.mode == EditMode::Move;
    sawLessons |= testing::lessonsInSectionA(f.state.model, 1) > 1;
  }
  EXPECT_TRUE(sawInsert && sawMove && sawLessons) << "the run must reach every mode and place lessons";
}

}  // namespace
}  // namespace orario
