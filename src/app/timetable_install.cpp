#include "app/timetable_install.h"

#include <algorithm>

#include "screen/drawing.h"
#include "screen/layout.h"

namespace orario {

bool installTimetable(AppState& state, TimetableModel model) {
  const int rows = consoleRowsFor(model);
  if (rows == 0) return false;
  state.model = std::move(model);
  state.storedModel = state.model;  // just read: nothing in it is unsaved
  // Whatever was selected or picked up belonged to the timetable replaced.
  state.edit = EditState{};
  state.screen.setSize(screenColumns, rows);
  drawFullScreen(state.screen, state.model);
  return true;
}

std::string notManageableReason(const TimetableModel& model, const std::string& fileName) {
  const int needed = std::max(gridLastRow(model), layout::courseRow(model.courseCount));
  return fileName + ": servono " + std::to_string(needed) + " righe, al massimo " +
         std::to_string(layout::tallConsoleRows);
}

}  // namespace orario
