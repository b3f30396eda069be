// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/edit_mode.h"

#include "screen/layout.h"

namespace orario {

// Picks the label for a mode; Idle breaks out to the final return, which also catches values
// outside the enum.
std::string_view statusLabel(EditMode mode) {
  switch (mode) {
    case EditMode::Insert:
      return layout::insertLabel;
    case EditMode::Move:
      return layout::moveLabel;
    case EditMode::Idle:
      break;
  }
  return layout::idleLabel;
}

}  // namespace orario
