// A long run of random presses over the list, the grid and the buttons: after
// every one the model keeps its rules and the grids show the model.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "editing_fixture.h"
#include "timetable_rules.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::greenMark;

// Built once before the first press to record the weekly hours, then asked after each press
// whether the model still agrees with them and the screen with the model.
struct Invariants {
  std::map<int, int> weeklyHours;  // hoursLeft + lessons placed, per course

  // Placing a lesson takes one from hoursLeft and adds one to the grid, so 5 left and 0 placed
  // becomes 4 and 1 with the sum unchanged. Section A alone is counted, since a lesson in B is the
  // twin of one in A.
  explicit Invariants(const TimetableModel& m) {
    for (int k = 1; k <= m.courseCount; ++k) weeklyHours[k] = m.courses[k].hoursLeft + testing::lessonsInSectionA(m, k);
  }

  void check(const EditorFixture& f, int step) const {
    const TimetableModel& m = f.state.model;
    for (int k = 1; k <= m.courseCount; ++k) {
      ASSERT_EQ(m.courses[k].hoursLeft + testing::lessonsInSectionA(m, k), weeklyHours.at(k)) << "hours, step " << step;
    }
    for (int y = 1; y <= m.yearCount; ++y) {
      for (int d = 1; d <= 6; ++d) {
        for (int h = 1; h <= m.hourCount; ++h) {
          const Slot slot{int16(y), int16(d), int16(h)};
          const int16 a = courseAt(m, slot, Section::A);
          if (a > 0) {
            ASSERT_EQ(m.courses[a].yearA, y) << "own year, step " << step;
            // A yearB of 0 means the course is not shared and has no twin to look for.
            if (m.courses[a].yearB > 0) {
              ASSERT_EQ(courseAt(m, mirrorSlot(m, a, slot), Section::B), a) << "mirror, step " << step;
            }
          }
          const int16 b = courseAt(m, slot, Section::B);
          if (b > 0) {
            ASSERT_EQ(m.courses[b].yearB, y) << "section B is derived, step " << step;
            // This is the way back from B to A at the same day and hour. The check above finds a
            // missing twin; this one finds a twin left behind after its lesson went.
            ASSERT_EQ(courseAt(m, {m.courses[b].yearA, int16(d), int16(h)}, Section::A), b) << "mirror, step " << step;
          }
          checkCell(f, Section::A, slot, a, step);
          checkCell(f, Section::B, slot, b, step);
        }
      }
    }
  }

  static void checkCell(const EditorFixture& f, Section section, Slot slot, int16 course, int step) {
    const std::string shown = f.cellText(section, slot.year, slot.day, slot.hour);
    const TimetableModel& m = f.state.model;
    if (course > 0) {
      ASSERT_EQ(shown, nameField(m.courses[course].name)) << "cell shows its lesson, step " << step;
      return;
    }
    // Years start at 1, so 0 matches none and, outside Insert and Move, free cells must be blank.
    int editedYear = 0;
    if (f.state.mode == EditMode::Insert) editedYear = m.courses[f.state.selectedCourse].yearA;
    if (f.state.mode == EditMode::Move) editedYear = m.courses[f.state.pickedLesson.course].yearA;
    // Section B is never marked, because its lessons follow from those of section A.
    if (section == Section::A && slot.year == editedYear) {
      ASSERT_EQ(shown, greenMark) << "free cell of the edited year is marked, step " << step;
    } else {
      ASSERT_EQ(shown, "   ") << "free cell is blank, step " << step;
    }
  }
};

TEST(EditingProperty, RandomPressesKeepTheModelAndTheScreenInStep) {
  EditorFixture f(testing::sharedYearsSchool());
  // The fixed seed repeats the same presses on a given standard library, so a failing step number
  // can be reached again.
  std::mt19937 random(20261222);
  const Invariants invariants(f.state.model);
  const int lastRow = f.state.gridLastRow;
  bool sawInsert = false, sawMove = false, sawLessons = false;
  for (int step = 0; step < 4000; ++step) {
    // Of ten kinds, three press the list, five the grid, one deletes and one abandons.
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind < 3) {
      f.press(std::uniform_int_distribution<int>(20, 22)(random), std::uniform_int_distribution<int>(1, 9)(random));
    } else if (kind < 8) {
      // The column comes first, then the row; lastRow + 1 also tries presses just below the grid.
      f.press(std::uniform_int_distribution<int>(30, 54)(random),
              std::uniform_int_distribution<int>(1, lastRow + 1)(random));
    } else if (kind == 8) {
      f.pressDelete();
    } else {
      f.pressAbandon();
    }
    invariants.check(f, step);
    // A failed ASSERT only leaves the function it stands in, so the loop has to stop itself here.
    if (::testing::Test::HasFatalFailure()) return;
    sawInsert |= f.state.mode == EditMode::Insert;
    sawMove |= f.state.mode == EditMode::Move;
    sawLessons |= testing::lessonsInSectionA(f.state.model, 1) > 1;
  }
  // Without this, a run whose presses all missed would pass having tested nothing.
  EXPECT_TRUE(sawInsert && sawMove && sawLessons) << "the run must reach every mode and place lessons";
}

}  // namespace
}  // namespace orario
