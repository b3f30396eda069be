/*
 * Writes the mode's label as a field of fixed width, so a shorter label fully covers a longer one.
 */
#include "editing/status_line.h"

#include "screen/layout.h"

namespace orario {

void drawStatusLine(TextScreen& screen, EditMode mode) {
  screen.setColour(layout::statusForeground, layout::statusBackground);
  screen.moveCursor(layout::statusRow, layout::statusColumn);
  screen.writeText(layout::statusField(statusLabel(mode)).view());
}

}  // namespace orario
