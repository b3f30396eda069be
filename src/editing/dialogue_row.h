// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "editing/edit_state.h"

namespace orario {

// The row as a cleared screen shows it: blank, in the attribute of the clear.
void clearDialogueRow(EditState& edit, std::uint8_t attribute);

// What a file dialogue or the question after a save leaves on the row: the
// line it echoed from column 1 (code page 437), then its own 29 columns
// blanked in the same attribute; past them, the echo and older leftovers stay.
void leaveDialogue(EditState& edit, std::string_view echoed, std::uint8_t attribute);

}  // namespace orario
