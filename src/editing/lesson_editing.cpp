#include "editing/lesson_editing.h"

#include "editing/course_selection.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace orario {

namespace {

// Writes a course's name (or blanks, for course 0) into a cell of either
// section, skipping a twin that a damaged file would put off the screen.
void drawCell(TextScreen& screen, const TimetableModel& model, int row, int column, int16 course) {
  if (row < 1 || row > screen.rows()) return;
  screen.moveCursor(row, column);
  if (const Course* c = findCourse(model, course)) {
    screen.setColour(c->colour);
    screen.writeText(nameField(c->name));
  } else {
    screen.writeText("   ");
  }
}

void pickUp(TextScreen& screen, const TimetableModel& model, EditState& edit, Slot slot, int row, int column) {
  const int16 k = courseAt(model, slot, Section::A);
  if (k <= 0 || findCourse(model, k) == nullptr) return;  // a free cell: nothing to pick up, no beep
  edit.pickedLesson = PickedLesson{k, slot, int16(row), int16(column)};
  showCourseYear(screen, model, k, true);
  drawBlinkingName(screen, model, k, row, column);
  edit.mode = EditMode::Move;
}

void place(TextScreen& screen, TimetableModel& model, EditState& edit, Slot slot, int row, int column) {
  const int16 k = edit.selectedCourse;
  placeLesson(model, k, slot);
  drawCell(screen, model, row, column, k);
  if (hasSectionB(model, k)) drawCell(screen, model, mirrorRow(model, k, row), mirrorColumn(column), k);
  drawCourseRow(screen, model, k);
  showCourseYear(screen, model, k, false);
  edit.mode = EditMode::Idle;
}

void drop(TextScreen& screen, TimetableModel& model, EditState& edit, Slot slot, int row, int column) {
  const PickedLesson picked = edit.pickedLesson;
  const int16 k = picked.course;
  moveLesson(model, k, picked.slot, slot);
  showCourseYear(screen, model, k, false);
  drawCell(screen, model, row, column, k);
  drawCell(screen, model, picked.row, picked.column, 0);
  if (hasSectionB(model, k)) {
    drawCell(screen, model, mirrorRow(model, k, row), mirrorColumn(column), k);
    drawCell(screen, model, mirrorRow(model, k, picked.row), mirrorColumn(picked.column), 0);
  }
  edit.mode = EditMode::Idle;
}

}  // namespace

void onGridPress(TextScreen& screen, TimetableModel& model, EditState& edit, const Press& press) {
  const bool onMark = press.cellCharacter == layout::fullBlock && press.cellAttribute == layout::freeMarkAttribute;
  const SlotAtPress at = slotFromScreen(model, press.row, press.column);
  if (!at.valid) {
    screen.beep();
    return;
  }
  const int column = cellColumn(Section::A, at.slot.day);
  switch (edit.mode) {
    case EditMode::Idle:
      pickUp(screen, model, edit, at.slot, press.row, column);
      return;
    case EditMode::Insert:
    case EditMode::Move:
      // Only a green mark is a cell the lesson may take: occupied cells show
      // a name, cells whose twin is taken a red mark, other years no mark.
      // A course may be named with three blocks in the mark's colour, so the
      // cell must also be free in the timetable.
      if (!onMark || courseAt(model, at.slot, Section::A) != 0) {
        screen.beep();
      } else if (edit.mode == EditMode::Insert) {
        place(screen, model, edit, at.slot, press.row, column);
      } else {
        drop(screen, model, edit, at.slot, press.row, column);
      }
      return;
  }
}

void onDeletePress(TextScreen& screen, TimetableModel& model, EditState& edit) {
  if (edit.mode != EditMode::Move) {
    screen.beep();
    return;
  }
  const PickedLesson picked = edit.pickedLesson;
  const int16 k = removeLesson(model, picked.slot);
  if (k == 0) {
    // Its course's count cannot take the hour back: the lesson stays picked up.
    screen.beep();
    return;
  }
  drawCell(screen, model, picked.row, picked.column, 0);
  if (hasSectionB(model, k)) drawCell(screen, model, mirrorRow(model, k, picked.row), mirrorColumn(picked.column), 0);
  showCourseYear(screen, model, k, false);
  drawCourseRow(screen, model, k);
  edit.mode = EditMode::Idle;
}

void onAbandonPress(TextScreen& screen, const TimetableModel& model, EditState& edit) {
  switch (edit.mode) {
    case EditMode::Insert: {
      edit.mode = EditMode::Idle;
      const int16 k = edit.selectedCourse;
      showCourseYear(screen, model, k, false);
      if (const Course* c = findCourse(model, k)) {
        screen.setColour(c->colour);
        screen.moveCursor(layout::courseRow(k), layout::courseNameColumn);
        screen.writeText(nameField(c->name));
      }
      return;
    }
    case EditMode::Move:
      edit.mode = EditMode::Idle;
      showCourseYear(screen, model, edit.pickedLesson.course, false);
      return;
    case EditMode::Idle:
      return;
  }
}

}  // namespace orario
