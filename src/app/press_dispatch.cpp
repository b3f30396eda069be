#include "app/press_dispatch.h"

#include "app/file_commands.h"
#include "model/course_selection.h"
#include "model/lesson_editing.h"

namespace orario {

PressTarget pressTarget(const AppState& state, int row, int column) {
  if (column >= 20 && column <= 22) {
    const bool onCourse = row >= 2 && row <= state.model.courseCount + 1;
    return onCourse && state.mode != EditMode::Insert ? PressTarget::CourseList : PressTarget::Refused;
  }
  if (column >= 31 && column <= 53) {
    return row >= 3 && row <= state.gridLastRow - 1 ? PressTarget::Grid : PressTarget::Refused;
  }
  if (column >= 1 && column <= 16) {
    if (row >= 8 && row <= 10) return PressTarget::LoadButton;
    if (row >= 12 && row <= 14) return PressTarget::SaveButton;
    if (row >= 16 && row <= 18) return PressTarget::DeleteButton;
    if (row >= 20 && row <= 22) return PressTarget::AbandonButton;
    return PressTarget::MenuSilent;
  }
  return PressTarget::Refused;
}

void dispatchPress(AppState& state, const Press& press) {
  switch (pressTarget(state, press.row, press.column)) {
    case PressTarget::CourseList:
      onCourseListPress(state, press);
      break;
    case PressTarget::Grid:
      onGridPress(state, press);
      break;
    case PressTarget::LoadButton:
      onLoadPress(state);
      break;
    case PressTarget::SaveButton:
      onSavePress(state);
      break;
    case PressTarget::DeleteButton:
      onDeletePress(state);
      break;
    case PressTarget::AbandonButton:
      onAbandonPress(state);
      break;
    case PressTarget::MenuSilent:
      break;
    case PressTarget::Refused:
      state.screen.beep();
      break;
  }
}

}  // namespace orario
