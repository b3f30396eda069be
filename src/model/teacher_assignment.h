// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "base/int16.h"
#include "model/timetable_model.h"

namespace orario {

// Gives the course exactly the teachers named (UTF-8, each a valid name),
// in any order, repeats counted once: a name no teacher has makes a new
// teacher at the end of the list, and a teacher this leaves without any
// course goes. A teacher who had no course before stays. False when the
// course already had those teachers: nothing changed.
bool assignTeachers(TimetableModel& model, int16 course, const std::vector<std::string>& names);

}  // namespace orario
