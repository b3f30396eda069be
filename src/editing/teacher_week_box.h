// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/edit_state.h"
#include "model/timetable_model.h"
#include "screen/text_screen.h"

namespace orario {

// A teacher's week over the grids (layout::week*), drawn from the timetable
// and edit.weekTeacher alone: the name, each lesson as its class and course,
// the hours off hatched, the lessons in conflict in the conflict colour,
// the hours taught and the gaps of each day and of the week.
void drawTeacherWeekBox(TextScreen& screen, const TimetableModel& model, const EditState& edit);

}  // namespace orario
