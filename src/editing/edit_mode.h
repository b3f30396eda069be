// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace orario {

enum class EditMode { Idle, Insert, Move };

// The status line's label: "Nullo", "Inserimento" or "Spostamento".
std::string_view statusLabel(EditMode mode);

}  // namespace orario
