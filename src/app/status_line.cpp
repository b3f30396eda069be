/*
 * Draws the label of the current mode centred in a field of 16 columns.
 */
#include "app/status_line.h"

#include "screen/layout.h"

namespace orario {

void drawStatusLine(AppState& state) {
  const std::string_view label = statusLabel(state.mode);
  // "Inserimento" has 11 letters: (16 - 11) / 2 gives 2 blanks before it, and the resize adds 3
  // after.
  std::string text((16 - label.size()) / 2, ' ');
  text += label;
  text.resize(16, ' ');
  state.screen.setColour(14, 1);
  state.screen.moveCursor(layout::statusRow, 1);
  state.screen.writeText(text);
}

}  // namespace orario
