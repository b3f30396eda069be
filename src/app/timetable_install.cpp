#include "app/timetable_install.h"

#include <algorithm>

#include "editing/dialogue_row.h"
#include "editing/drawn_editor.h"
#include "screen/layout.h"

namespace orario {

bool installTimetable(AppState& state, TimetableModel model) {
  const int rows = consoleRowsFor(model);
  if (rows == 0) return false;
  state.model = std::move(model);
  state.storedModel = state.model;  // just read: nothing in it is unsaved
  // Whatever was selected or picked up belonged to the timetable replaced.
  dropSelection(state.edit);
  // Nothing before the read can be taken back into the timetable read.
  state.edit.history = EditHistory{};
  state.screen.setSize(screenColumns, rows);
  // Cleared in the colours of the moment: what no part of the editor
  // covers on the dialogue row is blank from here on.
  state.screen.clearScreen();
  clearDialogueRow(state.edit, Attribute::make(state.screen.foreground(), state.screen.background()));
  drawEditorChanges(state.screen, state.model, state.edit, state.drawn);
  return true;
}

std::string rowsNeededText(const TimetableModel& model) {
  const int needed = std::max(gridLastRow(model), layout::courseRow(model.courseCount));
  return "servono " + std::to_string(needed) + " righe, al massimo " + std::to_string(layout::tallConsoleRows);
}

std::string notManageableReason(const TimetableModel& model, const std::string& fileName) {
  return fileName + ": " + rowsNeededText(model);
}

}  // namespace orario
