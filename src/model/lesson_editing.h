#pragma once

#include "app/app_state.h"

namespace orario {

// A press in the section-A grid: picks a lesson up (Idle), places the
// selected course (Insert) or drops the picked-up lesson (Move).
void onGridPress(AppState& state, const Press& press);
// "Cancella": deletes the picked-up lesson and gives its hour back.
void onDeletePress(AppState& state);
// "Rinuncia": abandons the selection or the pick-up.
void onAbandonPress(AppState& state);

}  // namespace orario
