#pragma once

#include "editing/edit_state.h"
#include "model/timetable_model.h"
#include "screen/text_screen.h"

namespace orario {

// A press in the section-A grid: picks a lesson up (Idle), places the
// selected course (Insert) or drops the picked-up lesson (Move).
void onGridPress(TextScreen& screen, TimetableModel& model, EditState& edit, const Press& press);
// "Cancella": deletes the picked-up lesson and gives its hour back.
void onDeletePress(TextScreen& screen, TimetableModel& model, EditState& edit);
// "Rinuncia": abandons the selection or the pick-up.
void onAbandonPress(TextScreen& screen, const TimetableModel& model, EditState& edit);

}  // namespace orario
