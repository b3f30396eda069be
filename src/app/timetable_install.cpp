#include "app/timetable_install.h"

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

}  // namespace orario
