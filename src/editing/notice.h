// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "editing/edit_state.h"

namespace orario {

// Says `text` (UTF-8) on row 25 from the next drawing of the editor on,
// until dismissNotice: a failure in white on red, else in the status line's
// colours. A notice replaces the one that stood.
void showNotice(EditState& edit, std::string text, bool failure);

// The notice gone: the next drawing shows row 25 as it would have been
// without it. Whether one stood.
bool dismissNotice(EditState& edit);

}  // namespace orario
