#pragma once

#include "editing/edit_state.h"
#include "model/timetable_model.h"

namespace orario {

// The editing rules change the timetable and the edit state only; the
// screen is drawn from both afterwards. False for a refused press: the
// caller answers it with one beep.

// A press in the section-A grid: picks a lesson up (Idle), places the
// selected course (Insert) or drops the picked-up lesson (Move).
[[nodiscard]] bool onGridPress(TimetableModel& model, EditState& edit, const Press& press);
// "Cancella": deletes the picked-up lesson and gives its hour back.
[[nodiscard]] bool onDeletePress(TimetableModel& model, EditState& edit);
// "Rinuncia": abandons the selection or the pick-up; never refused.
void onAbandonPress(EditState& edit);

}  // namespace orario
