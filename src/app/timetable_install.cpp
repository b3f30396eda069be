// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timetable_install.h"

#include <algorithm>

#include "base/shown_name.h"
#include "editing/dialogue_row.h"
#include "editing/drawn_editor.h"
#include "editing/notice.h"
#include "editing/teacher_texts.h"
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
  // A file edited elsewhere may put a teacher in two places at once: it is
  // read as it is, and row 25 says so.
  const std::string conflicts = conflictNotice(state.model, teacherConflicts(state.model));
  if (!conflicts.empty()) showNotice(state.edit, conflicts, true);
  drawEditorChanges(state.screen, state.model, state.edit, state.drawn);
  return true;
}

std::string rowsNeededText(const TimetableModel& model) {
  const int needed = std::max(gridLastRow(model), layout::courseRow(model.courseCount));
  return "servono " + std::to_string(needed) + " righe, al massimo " + std::to_string(layout::tallConsoleRows);
}

std::string notManageableReason(const TimetableModel& model, const std::string& fileName) {
  return shownName(fileName) + ": " + rowsNeededText(model);
}

}  // namespace orario
