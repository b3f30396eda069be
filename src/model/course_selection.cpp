/*
 * Handles choosing a course from the list and drawing its year on the grid. A press becomes a
 * course number; if that course can be placed, the mode and selection in AppState change first,
 * then its year is redrawn with the free cells marked and its name blinks. The drawing functions
 * read the model and write only to the screen.
 */
#include "model/course_selection.h"

#include "screen/layout.h"

namespace orario {

namespace {
// Three characters wide, like the blanks written for an unmarked free cell, so either one fully
// covers the other.
constexpr const char* freeCellMark = "\xDB\xDB\xDB";
}  // namespace

void drawBlinkingName(AppState& state, int16 course, int row, int column) {
  const Course* c = findCourse(state.model, course);
  if (c == nullptr) return;
  // A colour that already blinks (16-31) blinks as itself: adding 16 once more
  // would leave the range of the console's colours.
  state.screen.setColour((c->colour & 15) + colour::blinking);
  state.screen.moveCursor(row, column);
  state.screen.writeText(nameField(c->name));
}

void showCourseYear(AppState& state, int16 course, bool markFree) {
  const Course* selected = findCourse(state.model, course);
  if (selected == nullptr) return;
  TextScreen& screen = state.screen;
  const TimetableModel& model = state.model;
  const int16 y = selected->yearA;
  if (y < 1 || y > model.yearCount) return;  // no rows of the grid to draw
  for (int16 d = 1; d <= dayCountOfWeek; ++d) {
    for (int16 h = 1; h <= model.hourCount; ++h) {
      screen.moveCursor(blockTopRow(model, y) + h, cellColumn(Section::A, d));
      const int16 x = courseAt(model, Slot{y, d, h}, Section::A);
      const Course* holder = findCourse(model, x);
      // A number that no course answers to is drawn like a free cell, since there is no name to
      // show.
      if (x == 0 || holder == nullptr) {
        if (!markFree) {
          screen.writeText("   ");
          continue;
        }
        // The twin is looked up in the course's section-B year at the same day and hour; a course
        // whose yearB is 0 has no twin and gets green.
        const bool twinTaken = selected->yearB > 0 && courseAt(model, Slot{selected->yearB, d, h}, Section::B) > 0;
        screen.setColour(twinTaken ? colour::lightRed : colour::lightGreen);
        screen.writeText(freeCellMark);
      } else {
        screen.setColour(holder->colour);
        screen.writeText(nameField(holder->name));
      }
    }
  }
}

void onCourseListPress(AppState& state, const Press& press) {
  // The list starts on row 2: a press on row 4 means course 3, and k + 1 below leads back to that
  // row.
  const int16 k = int16(press.row - 1);
  const Course* course = findCourse(state.model, k);
  if (state.mode == EditMode::Move || course == nullptr || course->hoursLeft <= 0) {
    state.screen.beep();
    return;
  }
  state.mode = EditMode::Insert;
  state.selectedCourse = k;
  showCourseYear(state, k, true);
  drawBlinkingName(state, k, k + 1, layout::courseNameColumn);
}

}  // namespace orario
