#pragma once

#include "app/app_state.h"

namespace orario {

// The course list, with a clear screen first; leaves foreground 15.
void drawCourseList(AppState& state);
// Both empty week grids; leaves foreground 3.
void drawGrids(AppState& state);
// Every placed lesson of both sections; leaves 15 on 0.
void drawLessons(AppState& state);
// The title banner and the four buttons; leaves 15 on 0 and the cursor at row 23, column 1.
void drawMenu(AppState& state);
// The whole screen, in the order above.
void drawFullScreen(AppState& state);

// One course row of the list: name and count, or an empty row when no hours are left.
void drawCourseRow(AppState& state, int course);

}  // namespace orario
