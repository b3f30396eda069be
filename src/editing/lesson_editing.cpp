#include "editing/lesson_editing.h"

#include "screen/layout.h"

namespace orario {

bool onGridPress(TimetableModel& model, EditState& edit, const Press& press) {
  const SlotAtPress at = slotFromScreen(model, press.cell.row, press.cell.column);
  if (!at.valid) return false;  // a frame row or a frame column
  switch (edit.mode) {
    case EditMode::Idle: {
      const int16 k = courseAt(model, at.slot, Section::A);
      // A free cell, or a number no course has: nothing to pick up, no beep.
      if (k > 0 && findCourse(model, k) != nullptr) {
        edit.pickedLesson = PickedLesson{k, at.slot};
        edit.mode = EditMode::Move;
      }
      return true;
    }
    case EditMode::Insert:
      if (!mayPlace(model, edit.selectedCourse, at.slot)) return false;
      placeLesson(model, edit.selectedCourse, at.slot);
      edit.mode = EditMode::Idle;
      return true;
    case EditMode::Move:
      if (!mayPlace(model, edit.pickedLesson.course, at.slot)) return false;
      moveLesson(model, edit.pickedLesson.course, edit.pickedLesson.slot, at.slot);
      edit.mode = EditMode::Idle;
      return true;
  }
  return true;
}

bool onDeletePress(TimetableModel& model, EditState& edit) {
  if (edit.mode != EditMode::Move) return false;
  // A course whose count cannot take the hour back keeps the lesson picked up.
  if (removeLesson(model, edit.pickedLesson.slot) == 0) return false;
  edit.mode = EditMode::Idle;
  return true;
}

void onAbandonPress(EditState& edit) { edit.mode = EditMode::Idle; }

}  // namespace orario
