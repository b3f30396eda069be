// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/press_dispatch.h"

#include "app/file_commands.h"
#include "editing/course_selection.h"
#include "editing/lesson_editing.h"
#include "screen/layout.h"

namespace orario {

// Turns a mouse press into an editing action or a file command. The column picks the region first;
// the row, and for the course list the edit mode too, then settles whether the press counts there.
// That answer is worked out without changing the state, and dispatchPress acts on it, sounding one
// beep for a refusal.
PressTarget pressTarget(const AppState& state, CellPosition press) {
  const int row = press.row;
  const int column = press.column;
  if (column >= layout::courseNameColumn && column < layout::courseNameColumn + layout::nameWidth) {
    const bool onCourse = row >= layout::courseRow(1) && row <= layout::courseRow(state.model.courseCount);
    return onCourse && state.edit.mode != EditMode::Insert ? PressTarget::CourseList : PressTarget::Refused;
  }
  if (column >= layout::gridPressFirstColumn && column <= layout::gridPressLastColumn) {
    // The row gridLastRow gives is itself left out: were it 24, row 23 would be the last to take a
    // press.
    const bool inGrid = row >= layout::gridPressFirstRow && row <= gridLastRow(state.model) - 1;
    return inGrid ? PressTarget::Grid : PressTarget::Refused;
  }
  if (column >= layout::menuFirstColumn && column <= layout::menuLastColumn) {
    const auto on = [row](const layout::Button& button) { return row >= button.topRow && row <= button.bottomRow(); };
    if (on(layout::loadButton)) return PressTarget::LoadButton;
    if (on(layout::saveButton)) return PressTarget::SaveButton;
    if (on(layout::deleteButton)) return PressTarget::DeleteButton;
    if (on(layout::abandonButton)) return PressTarget::AbandonButton;
    // A press in the menu's columns but on no button does nothing and, unlike Refused, does not
    // beep.
    return PressTarget::MenuSilent;
  }
  return PressTarget::Refused;
}

void dispatchPress(AppState& state, const Press& press) {
  // Stays true for the handlers that return no verdict: a failed load or save has already sounded
  // its own two beeps, and a third must not follow.
  bool accepted = true;
  switch (pressTarget(state, press.cell)) {
    case PressTarget::CourseList:
      accepted = onCourseListPress(state.model, state.edit, press);
      break;
    case PressTarget::Grid:
      accepted = onGridPress(state.model, state.edit, press);
      break;
    case PressTarget::LoadButton:
      onLoadPress(state);
      break;
    case PressTarget::SaveButton:
      onSavePress(state);
      break;
    case PressTarget::DeleteButton:
      accepted = onDeletePress(state.model, state.edit);
      break;
    case PressTarget::AbandonButton:
      onAbandonPress(state.edit);
      break;
    case PressTarget::MenuSilent:
      break;
    case PressTarget::Refused:
      accepted = false;
      break;
  }
  if (!accepted) state.screen.beep();
}

}  // namespace orario
