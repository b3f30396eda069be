// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_state.h"

namespace orario {

// Where a press lands, by its column and then its row.
enum class PressTarget { CourseList, Grid, LoadButton, SaveButton, DeleteButton, AbandonButton, MenuSilent, Refused };

PressTarget pressTarget(const AppState& state, CellPosition press);
// Routes a press to its handler; a press no region takes, or one its
// handler refuses, is one beep.
void dispatchPress(AppState& state, const Press& press);

}  // namespace orario
