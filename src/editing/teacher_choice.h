// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "base/int16.h"
#include "editing/edit_state.h"
#include "model/timetable_model.h"

namespace orario {

// The answer to "Docenti di GEO 1ª A ? " (code page 437, as the row showed
// it): the names between its commas, blanks at their ends dropped, made the
// chosen course's teachers, one step of the history. An empty answer
// leaves the course without teachers. A name too long or with a character
// a name may not hold refuses the whole answer with its reason on row 25,
// and false (the caller beeps); so does an answer whose names may not be
// whole: one that filled the row to its end, or one after today's names
// could not all be typed in (an answer erased to nothing still counts).
enum class AnswerCut : std::uint8_t { none, rowFull, namesNotTyped };
[[nodiscard]] bool onTeachersAnswer(TimetableModel& model, EditState& edit, std::string_view typed, AnswerCut cut);

}  // namespace orario
