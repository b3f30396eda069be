// SPDX-License-Identifier: GPL-3.0-or-later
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

// Ctrl-Z and Ctrl-Y. A selection or a pick-up is given up first, as
// "Rinuncia" does: the course or the lesson it held may not be where it
// was once the timetable changes under it. Then Ctrl-Z takes the last change
// back and Ctrl-Y makes the last one taken back again; false when there
// is none (the caller beeps).
[[nodiscard]] bool onUndoKey(TimetableModel& model, EditState& edit);
[[nodiscard]] bool onRedoKey(TimetableModel& model, EditState& edit);

}  // namespace orario
