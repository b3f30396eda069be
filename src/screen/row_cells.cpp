/*
 * Saves a screen row and puts it back, going through TextScreen's public calls for both.
 */
#include "screen/row_cells.h"

#include <string>

namespace orario {

RowCells readRowCells(const TextScreen& screen, int row) {
  RowCells cells;
  for (int column = 1; column <= screenColumns; ++column) {
    // readChar reports character 0 as 32, so such a cell is saved as a space.
    cells[static_cast<std::size_t>(column - 1)] = Cell{static_cast<std::uint8_t>(screen.readChar(row, column)),
                                                       static_cast<std::uint8_t>(screen.readAttribute(row, column))};
  }
  return cells;
}

void writeRowCells(TextScreen& screen, int row, const RowCells& cells) {
  const int foreground = screen.foreground();
  const int background = screen.background();
  for (int column = 1; column <= screenColumns; ++column) {
    const Cell& cell = cells[static_cast<std::size_t>(column - 1)];
    // The blink bit is split off and added to the foreground, since setColour takes blinking as
    // part of that number.
    const int blink = Attribute::blinks(cell.attribute) ? colour::blinking : 0;
    screen.setColour(Attribute::foreground(cell.attribute) + blink, Attribute::background(cell.attribute));
    // Positions each cell explicitly; the cursor is not put back afterwards.
    screen.moveCursor(row, column);
    screen.writeText(std::string(1, static_cast<char>(cell.character)));
  }
  screen.setColour(foreground, background);
}

}  // namespace orario
