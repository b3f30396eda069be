/*
 * Turns presses on the timetable grid, and the delete and abandon commands, into edits, with
 * state.mode deciding what a press means. In Idle a press picks a lesson up and leads to Move; in
 * Insert and Move it puts one down and leads back to Idle. The table changes only when a lesson is
 * placed, dropped or deleted. Each edit changes the model first and then redraws the touched cells
 * with their section-B twins.
 */
#include "model/lesson_editing.h"

#include "model/course_selection.h"
#include "model/slot_geometry.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace orario {

namespace {

constexpr int fullBlock = 219;
constexpr int greenOnBlack = 10;

// Writes a course's name (or blanks, for course 0) into a cell of either
// section, skipping a twin that a damaged file would put off the screen.
void drawCell(AppState& state, int row, int column, int16 course) {
  if (row < 1 || row > state.screen.rows()) return;
  state.screen.moveCursor(row, column);
  // Course 0 and a number the table does not hold both give nullptr here, so both blank the three
  // columns.
  if (const Course* c = findCourse(state.model, course)) {
    state.screen.setColour(c->colour);
    state.screen.writeText(nameField(c->name));
  } else {
    state.screen.writeText("   ");
  }
}

void pickUp(AppState& state, Slot slot, int row, int column) {
  const int16 k = courseAt(state.model, slot, Section::A);
  if (k <= 0 || findCourse(state.model, k) == nullptr) return;  // a free cell: nothing to pick up, no beep
  // The lesson stays in the table while it is carried. Its row and column are kept so that drop
  // and onDeletePress can blank the old cell.
  state.pickedLesson = PickedLesson{k, slot, int16(row), int16(column)};
  showCourseYear(state, k, true);
  drawBlinkingName(state, k, row, column);
  state.mode = EditMode::Move;
}

// Does not test the slot itself: the green mark seen by onGridPress is what says it may be taken.
// The same holds for drop.
void place(AppState& state, Slot slot, int row, int column) {
  const int16 k = state.selectedCourse;
  placeLesson(state.model, k, slot);
  drawCell(state, row, column, k);
  // With 5 hours a block is 7 rows, so for yearA 1 and yearB 3 a cell at row 4 has its twin at row
  // 4 + 7 * 2 = 18.
  if (hasSectionB(state.model, k)) drawCell(state, mirrorRow(state.model, k, row), mirrorColumn(column), k);
  drawCourseRow(state, k);
  showCourseYear(state, k, false);
  state.mode = EditMode::Idle;
}

// A move leaves hoursLeft alone, so unlike place and onDeletePress this does not redraw the
// course's row.
void drop(AppState& state, Slot slot, int row, int column) {
  const PickedLesson picked = state.pickedLesson;
  const int16 k = picked.course;
  moveLesson(state.model, k, picked.slot, slot);
  showCourseYear(state, k, false);
  drawCell(state, row, column, k);
  drawCell(state, picked.row, picked.column, 0);
  if (hasSectionB(state.model, k)) {
    drawCell(state, mirrorRow(state.model, k, row), mirrorColumn(column), k);
    drawCell(state, mirrorRow(state.model, k, picked.row), mirrorColumn(picked.column), 0);
  }
  state.mode = EditMode::Idle;
}

}  // namespace

void onGridPress(AppState& state, const Press& press) {
  const bool onMark = press.cellCharacter == fullBlock && press.cellAttribute == greenOnBlack;
  const SlotAtPress at = slotFromScreen(state.model, press.row, press.column);
  if (!at.valid) {
    state.screen.beep();
    return;
  }
  // All three columns of a cell give the same day, so drawing starts from the day's column and not
  // from where the press fell.
  const int column = cellColumn(Section::A, at.slot.day);
  switch (state.mode) {
    case EditMode::Idle:
      pickUp(state, at.slot, press.row, column);
      return;
    case EditMode::Insert:
    case EditMode::Move:
      // Only a green mark is a cell the lesson may take: occupied cells show
      // a name, cells whose twin is taken a red mark, other years no mark.
      if (!onMark) {
        state.screen.beep();
      } else if (state.mode == EditMode::Insert) {
        place(state, at.slot, press.row, column);
      } else {
        drop(state, at.slot, press.row, column);
      }
      return;
  }
}

void onDeletePress(AppState& state) {
  if (state.mode != EditMode::Move) {
    state.screen.beep();
    return;
  }
  const PickedLesson picked = state.pickedLesson;
  const int16 k = removeLesson(state.model, picked.slot);
  drawCell(state, picked.row, picked.column, 0);
  if (hasSectionB(state.model, k)) drawCell(state, mirrorRow(state.model, k, picked.row), mirrorColumn(picked.column), 0);
  showCourseYear(state, k, false);
  drawCourseRow(state, k);
  state.mode = EditMode::Idle;
}

// Neither Insert nor Move has touched the table yet, so there is nothing to undo in the model.
void onAbandonPress(AppState& state) {
  switch (state.mode) {
    case EditMode::Insert: {
      state.mode = EditMode::Idle;
      const int16 k = state.selectedCourse;
      showCourseYear(state, k, false);
      if (const Course* c = findCourse(state.model, k)) {
        state.screen.setColour(c->colour);
        // Course k is listed on row k + 1: course 1 on row 2.
        state.screen.moveCursor(k + 1, layout::courseNameColumn);
        state.screen.writeText(nameField(c->name));
      }
      return;
    }
    case EditMode::Move:
      state.mode = EditMode::Idle;
      showCourseYear(state, state.pickedLesson.course, false);
      return;
    case EditMode::Idle:
      return;
  }
}

}  // namespace orario
