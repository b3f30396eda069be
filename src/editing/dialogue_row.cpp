// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/dialogue_row.h"

#include <algorithm>

#include "screen/layout.h"

namespace orario {

// Keeps the dialogue row's cells in the edit state, without touching the screen itself.
void clearDialogueRow(EditState& edit, std::uint8_t attribute) { edit.dialogueRow.fill(Cell{' ', attribute}); }

void leaveDialogue(EditState& edit, std::string_view echoed, std::uint8_t attribute) {
  DialogueRow& row = edit.dialogueRow;
  const std::size_t first = layout::dialogueColumn - 1;
  const std::size_t shown = std::min(echoed.size(), row.size() - first);
  for (std::size_t i = 0; i < shown; ++i) row[first + i] = Cell{static_cast<std::uint8_t>(echoed[i]), attribute};
  // Must follow the copy: of a 35-character echo, these blanks wipe the first 29 cells and the
  // last 6 stay.
  std::fill_n(row.begin() + first, layout::dialogueWidth, Cell{' ', attribute});
}

}  // namespace orario
