// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/lesson_editing.h"

#include "editing/edit_history.h"
#include "editing/notice.h"
#include "editing/teacher_texts.h"
#include "model/lesson_change.h"
#include "model/teacher_rules.h"
#include "screen/layout.h"

namespace orario {

namespace {

// A free cell barred by a teacher of the course: the press is refused and
// row 25 says who and why until the next key or press.
bool teachersAllow(const PlacementCheck& check, const TimetableModel& model, EditState& edit, Slot slot) {
  if (check.allowed()) return true;
  showNotice(edit, placementRefusal(model, check, slot), true);
  return false;
}

}  // namespace

bool onGridPress(TimetableModel& model, EditState& edit, const Press& press) {
  const SlotAtPress at = slotFromScreen(model, press.cell);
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
      if (!teachersAllow(checkPlacement(model, edit.selectedCourse, at.slot), model, edit, at.slot)) return false;
      placeLesson(model, edit.selectedCourse, at.slot);
      remember(edit.history, placementOf(edit.selectedCourse, at.slot));
      edit.mode = EditMode::Idle;
      return true;
    case EditMode::Move: {
      const PickedLesson& picked = edit.pickedLesson;
      if (!mayPlace(model, picked.course, at.slot)) return false;
      if (!teachersAllow(checkMove(model, picked.course, picked.slot, at.slot), model, edit, at.slot)) return false;
      const LessonChange move = moveOf(model, edit.pickedLesson.course, edit.pickedLesson.slot, at.slot);
      moveLesson(model, edit.pickedLesson.course, edit.pickedLesson.slot, at.slot);
      remember(edit.history, move);
      edit.mode = EditMode::Idle;
      return true;
    }
  }
  return true;
}

bool onDeletePress(TimetableModel& model, EditState& edit) {
  // Only the lesson picked up, and only while it is where it was picked up.
  const PickedLesson& picked = edit.pickedLesson;
  if (edit.mode != EditMode::Move || picked.course == 0) return false;
  if (courseAt(model, picked.slot, Section::A) != picked.course) return false;
  const LessonChange removal = removalOf(model, edit.pickedLesson.slot);
  // A course whose count cannot take the hour back keeps the lesson picked up.
  if (removeLesson(model, edit.pickedLesson.slot) == 0) return false;
  remember(edit.history, removal);
  edit.mode = EditMode::Idle;
  return true;
}

// Nothing chosen or picked up is kept: no later press can act on it.
void onAbandonPress(EditState& edit) { dropSelection(edit); }

bool onUndoKey(TimetableModel& model, EditState& edit) {
  onAbandonPress(edit);
  return undoLast(model, edit.history);
}

bool onRedoKey(TimetableModel& model, EditState& edit) {
  onAbandonPress(edit);
  return redoNext(model, edit.history);
}

}  // namespace orario
