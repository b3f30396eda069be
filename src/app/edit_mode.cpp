/*
 * Gives each edit mode a short code and derives the Italian label from that code, so changing a
 * letter in modeCode means changing statusLabel too.
 */
#include "app/edit_mode.h"

namespace orario {

std::string_view modeCode(EditMode mode) {
  switch (mode) {
    case EditMode::Insert:
      return "P";
    case EditMode::Move:
      return "M";
    case EditMode::Idle:
      break;
  }
  return "";
}

std::string_view statusLabel(EditMode mode) {
  const std::string_view code = modeCode(mode);
  // Tested before code[0], which an empty view does not have.
  if (code.empty()) return "Nullo";
  if (code[0] == 'P') return "Inserimento";
  if (code[0] == 'M') return "Spostamento";
  return "Nullo";
}

}  // namespace orario
