// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_state.h"

namespace orario {

// "Leggi File": with unsaved changes asks first whether to give them up;
// then asks for a name on row 25 and loads that timetable.
void onLoadPress(AppState& state);
// "Salva File": asks for a name on row 25, saves, and offers to end the program.
void onSavePress(AppState& state);

}  // namespace orario
