#include "editing/course_selection.h"

#include "screen/drawing.h"
#include "screen/layout.h"

namespace orario {

void drawBlinkingName(TextScreen& screen, const TimetableModel& model, int16 course, int row, int column) {
  const Course* c = findCourse(model, course);
  if (c == nullptr) return;
  // A colour that already blinks (16-31) blinks as itself: adding 16 once more
  // would leave the range of the console's colours.
  screen.setColour((c->colour & 15) + colour::blinking);
  screen.moveCursor(row, column);
  screen.writeText(nameField(c->name));
}

void redrawCourseRow(TextScreen& screen, const TimetableModel& model, const EditState& edit, int16 course) {
  drawCourseRow(screen, model, course);
  if (edit.mode == EditMode::Insert && edit.selectedCourse == course) {
    drawBlinkingName(screen, model, course, layout::courseRow(course), layout::courseNameColumn);
  }
}

void showCourseYear(TextScreen& screen, const TimetableModel& model, int16 course, bool markFree) {
  const Course* selected = findCourse(model, course);
  if (selected == nullptr) return;
  const int16 y = selected->yearA;
  if (y < 1 || y > model.yearCount) return;  // no rows of the grid to draw
  for (int16 d = 1; d <= dayCountOfWeek; ++d) {
    for (int16 h = 1; h <= model.hourCount; ++h) {
      screen.moveCursor(cellRow(model, y, h), cellColumn(Section::A, d));
      // Free, or a number no course has: either way no name to show.
      const Course* holder = findCourse(model, courseAt(model, Slot{y, d, h}, Section::A));
      if (holder == nullptr) {
        if (!markFree) {
          screen.writeText("   ");
          continue;
        }
        const bool twinTaken = selected->yearB > 0 && courseAt(model, Slot{selected->yearB, d, h}, Section::B) > 0;
        screen.setColour(twinTaken ? layout::twinTakenMarkColour : layout::freeMarkColour);
        screen.writeText(layout::freeCellMark);
      } else {
        screen.setColour(holder->colour);
        screen.writeText(nameField(holder->name));
      }
    }
  }
}

void onCourseListPress(TextScreen& screen, const TimetableModel& model, EditState& edit, const Press& press) {
  const int16 k = int16(layout::courseOnRow(press.row));
  const Course* course = findCourse(model, k);
  if (edit.mode == EditMode::Move || course == nullptr || course->hoursLeft <= 0) {
    screen.beep();
    return;
  }
  edit.mode = EditMode::Insert;
  edit.selectedCourse = k;
  showCourseYear(screen, model, k, true);
  drawBlinkingName(screen, model, k, layout::courseRow(k), layout::courseNameColumn);
}

}  // namespace orario
