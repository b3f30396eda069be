#include "app/row_question.h"

#include <array>

#include "screen/attribute.h"
#include "screen/layout.h"

namespace orario {

bool isYes(const std::string& answer) { return answer == "s" || answer == "S"; }

bool askOnDialogueRow(TextScreen& screen, std::string_view question) {
  const int row = layout::dialogueRow;
  std::array<Cell, screenColumns> before;
  for (int column = 1; column <= screenColumns; ++column) {
    before[column - 1] = Cell{static_cast<std::uint8_t>(screen.readChar(row, column)),
                              static_cast<std::uint8_t>(screen.readAttribute(row, column))};
  }
  const int foreground = screen.foreground();
  const int background = screen.background();

  screen.moveCursor(row, layout::dialogueColumn);
  const bool yes = isYes(screen.readLine(question));

  for (int column = 1; column <= screenColumns; ++column) {
    const Cell& cell = before[column - 1];
    const int blink = Attribute::blinks(cell.attribute) ? colour::blinking : 0;
    screen.setColour(Attribute::foreground(cell.attribute) + blink, Attribute::background(cell.attribute));
    screen.moveCursor(row, column);
    screen.writeText(std::string(1, static_cast<char>(cell.character)));
  }
  screen.setColour(foreground, background);
  return yes;
}

}  // namespace orario
