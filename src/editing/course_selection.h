// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/edit_state.h"
#include "model/timetable_model.h"

namespace orario {

// A press on a course's row of the list (not in Insert mode): selects the
// course for placing. False when refused (in Move mode, or for a course
// with no hours left): the caller beeps.
[[nodiscard]] bool onCourseListPress(const TimetableModel& model, EditState& edit, const Press& press);

}  // namespace orario
