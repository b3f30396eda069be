#include "editing/edit_mode.h"

#include "screen/layout.h"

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
  if (code.empty()) return layout::idleLabel;
  if (code[0] == 'P') return layout::insertLabel;
  if (code[0] == 'M') return layout::moveLabel;
  return layout::idleLabel;
}

}  // namespace orario
