// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/edit_state.h"
#include "model/timetable_model.h"
#include "screen/key.h"

namespace orario {

// The teacher's week box (V): what opens it, and what the keys and presses
// do while it stands. False for a refusal: the caller beeps.

// Said on row 25 when V finds no teacher to show.
constexpr std::string_view noTeacherNotice = "Nessun docente nell'orario";

// Opens the box on the chosen course's first teacher (the picked-up
// lesson's course's in a move), else on the first teacher; with no teacher
// at all, leaves a notice and is refused.
[[nodiscard]] bool openWeekBox(const TimetableModel& model, EditState& edit);

// Page Up or the left arrow: the previous teacher; Page Down or the right
// arrow: the next one, round the list. True for those keys.
bool onWeekTurnKey(const TimetableModel& model, EditState& edit, const Key& key);

// A press in the box: on an hour, the hour off or back; on a day's name,
// the whole day; on a scroll arrow, the hours above or below. Each change
// of hours is one step of the history. False for a press outside the box.
[[nodiscard]] bool onWeekPress(TimetableModel& model, EditState& edit, CellPosition press);

// After an undo or a redo, or anything else that may have changed the
// teachers: the box keeps to a teacher that is there, and goes with the
// last one.
void keepWeekTeacher(const TimetableModel& model, EditState& edit);

}  // namespace orario
