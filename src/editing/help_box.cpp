// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/help_box.h"

#include <array>
#include <string>

#include "screen/cp437.h"
#include "screen/layout.h"

namespace orario {

namespace {

// Draws the Italian help text in a double frame on the text screen. `lines` holds one UTF-8 entry
// per row of the box; drawHelpBox walks down from the title row and paints each row through
// writeAt as side, blank interior, text and other side. The box is as tall as the array, so a
// changed entry count moves the bottom border, and the static_assert stops a build in which it
// would reach the dialogue row. The array size has to follow the entries: one too many does not
// compile, one too few leaves an empty row.
constexpr std::array<std::string_view, 20> lines = {
    "Un clic (tasto sinistro del mouse):",
    " su un corso dell'elenco: lo sceglie",
    " su un segno verde: vi mette una lezione del",
    "   corso scelto, o vi sposta quella presa",
    " su una lezione della sezione A: la prende",
    " Leggi File: legge un orario da un file",
    " Salva File: salva l'orario in un file",
    " Cancella: toglie la lezione presa",
    " Rinuncia: lascia il corso scelto o la lezione",
    "Colori:",
    " lampeggia il corso scelto o la lezione presa",
    " segno verde: la lezione può andare lì",
    " segno rosso: B presa; magenta: docente occupato",
    "Tasti:",
    " Esc: esce    P: salva lo schermo in orarioN.txt",
    " Ctrl-Z: annulla una modifica   Ctrl-Y: la rifà",
    " F1 o ?: aiuto   D: docenti   V: settimana docente",
    " frecce, Home, Fine, Pag Su, Pag Giù: puntatore",
    " Invio o spazio: clic dove sta il puntatore",
    "Un tasto o un clic chiude l'aiuto.",
};
// The frame's last row stays above row 25.
static_assert(layout::helpTopRow + int(lines.size()) + 1 < layout::dialogueRow);

// Code page 437's double frame.
constexpr char topLeft = '\xC9', topRight = '\xBB', bottomLeft = '\xC8', bottomRight = '\xBC';
constexpr char horizontal = '\xCD', vertical = '\xBA';

void writeAt(TextScreen& screen, int row, int column, int foreground, std::string_view text) {
  screen.setColour(foreground, layout::helpBackground);
  screen.moveCursor(row, column);
  screen.writeText(text);
}

}  // namespace

void drawHelpBox(TextScreen& screen) {
  const int inner = layout::helpWidth - 2;
  std::string top = std::string(1, topLeft) + std::string(static_cast<std::size_t>(inner), horizontal) + topRight;
  // Centres the title over the horizontal run; the leading 1 skips the corner. An inner width of
  // 10 and a title of 5 give 1 + 5 / 2 = 3, with the odd column left on the right. The title may
  // not be longer than `inner`, because the subtraction is unsigned.
  const std::size_t titleAt = 1 + (static_cast<std::size_t>(inner) - layout::helpTitle.size()) / 2;
  top.replace(titleAt, layout::helpTitle.size(), layout::helpTitle);
  const std::string bottom =
      std::string(1, bottomLeft) + std::string(static_cast<std::size_t>(inner), horizontal) + bottomRight;
  const std::string side(1, vertical);
  const std::string blankInside(static_cast<std::size_t>(inner), ' ');

  int row = layout::helpTopRow;
  writeAt(screen, row++, layout::helpLeftColumn, layout::helpFrameForeground, top);
  for (const std::string_view line : lines) {
    writeAt(screen, row, layout::helpLeftColumn, layout::helpFrameForeground, side);
    // Blanks the whole interior before the text, which is usually shorter than the row; otherwise
    // the grid below would show through.
    writeAt(screen, row, layout::helpLeftColumn + 1, layout::helpTextForeground, blankInside);
    // A group's heading stands out in the frame's colour.
    const bool heading = !line.empty() && line.front() != ' ';
    // Converted first, cut second: in code page 437 a character is one byte, so substr counts
    // columns, while in UTF-8 it could split an accented letter.
    const std::string text = cp437Text(line).substr(0, static_cast<std::size_t>(layout::helpTextWidth));
    writeAt(screen, row, layout::helpTextColumn, heading ? layout::helpFrameForeground : layout::helpTextForeground,
            text);
    writeAt(screen, row, layout::helpLeftColumn + layout::helpWidth - 1, layout::helpFrameForeground, side);
    ++row;
  }
  // After the loop `row` is helpTopRow + 20 + 1, the row the static_assert checks.
  writeAt(screen, row, layout::helpLeftColumn, layout::helpFrameForeground, bottom);
}

}  // namespace orario
