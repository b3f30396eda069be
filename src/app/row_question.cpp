// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/row_question.h"

#include "editing/drawn_editor.h"
#include "screen/layout.h"

namespace orario {

// Puts a yes-or-no question through readLine on the dialogue row, then repaints the editor before
// handing back the answer.
bool isYes(const std::string& answer) { return answer == "s" || answer == "S"; }

bool askOnDialogueRow(AppState& state, std::string_view question) {
  TextScreen& screen = state.screen;
  // drawEditorChanges can leave the resting colours set, so the caller's are saved here and put
  // back last.
  const int foreground = screen.foreground();
  const int background = screen.background();
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  const bool yes = isYes(screen.readLine(question));
  drawEditorChanges(screen, state.model, state.edit, state.drawn);
  screen.setColour(foreground, background);
  return yes;
}

}  // namespace orario
