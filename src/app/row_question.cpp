/*
 * Asks a question over whatever row 25 shows and then restores it: cells and colours are read
 * before the question is written, since afterwards they would be lost.
 */
#include "app/row_question.h"

#include "screen/layout.h"
#include "screen/row_cells.h"

namespace orario {

bool isYes(const std::string& answer) { return answer == "s" || answer == "S"; }

bool askOnDialogueRow(TextScreen& screen, std::string_view question) {
  const int row = layout::dialogueRow;
  const RowCells before = readRowCells(screen, row);
  const int foreground = screen.foreground();
  const int background = screen.background();
  screen.moveCursor(row, layout::dialogueColumn);
  const bool yes = isYes(screen.readLine(question));
  writeRowCells(screen, row, before);
  // Comes last, so the saved colours hold whatever was used to write the cells back.
  screen.setColour(foreground, background);
  return yes;
}

}  // namespace orario
