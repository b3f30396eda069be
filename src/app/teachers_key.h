// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_state.h"
#include "screen/key.h"

namespace orario {

// `D` or `d`.
bool isTeachersKey(const Key& key);

// `D`: with a course chosen (or a lesson picked up), asks for its teachers
// on row 25 with today's names typed in; Enter sets them, Esc gives up.
// With nothing chosen, one beep.
void onTeachersKey(AppState& state);

}  // namespace orario
