#pragma once

#include "editing/edit_state.h"
#include "model/timetable_model.h"
#include "screen/text_screen.h"

namespace orario {

// A press on a course's row of the list (not in Insert mode): selects the
// course for placing, or beeps.
void onCourseListPress(TextScreen& screen, const TimetableModel& model, EditState& edit, const Press& press);

// Redraws the section-A cells of the course's year from the timetable; with
// markFree, each free cell gets a green mark (the lesson may go there) or a
// red one (its section-B twin is taken).
void showCourseYear(TextScreen& screen, const TimetableModel& model, int16 course, bool markFree);

// A course's row of the list drawn again: its name blinks while it is the
// course being placed.
void redrawCourseRow(TextScreen& screen, const TimetableModel& model, const EditState& edit, int16 course);

// A course's name in the list or in a cell, made to blink.
void drawBlinkingName(TextScreen& screen, const TimetableModel& model, int16 course, int row, int column);

}  // namespace orario
