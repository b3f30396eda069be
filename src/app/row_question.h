// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "app/app_state.h"

namespace orario {

// Only the whole answer "s" or "S" is a yes.
bool isYes(const std::string& answer);

// A yes-or-no question at row 25, column 1, in the colours of the moment,
// answered with a line ended by Enter. Whatever the answer, the editor is
// then drawn again from the state and the colours put back: the question
// reaches past the file dialogue's columns, onto the course list and the
// grids of a 50-row console, and must leave nothing of itself there.
bool askOnDialogueRow(AppState& state, std::string_view question);

}  // namespace orario
