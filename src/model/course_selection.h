#pragma once

#include "app/app_state.h"

namespace orario {

// A press on a course's row of the list (not in Insert mode): selects the
// course for placing, or beeps.
void onCourseListPress(AppState& state, const Press& press);

// Redraws the section-A cells of the course's year from the timetable; with
// markFree, each free cell gets a green mark (the lesson may go there) or a
// red one (its section-B twin is taken).
void showCourseYear(AppState& state, int16 course, bool markFree);

// A course's name in the list or in a cell, made to blink.
void drawBlinkingName(AppState& state, int16 course, int row, int column);

}  // namespace orario
