#pragma once

#include <string_view>

namespace orario {

enum class EditMode { Idle, Insert, Move };

// The mode's one-letter text form: "" for Idle, "P" for Insert, "M" for Move.
std::string_view modeCode(EditMode mode);
// The status line's label: "Nullo", "Inserimento" or "Spostamento".
std::string_view statusLabel(EditMode mode);

}  // namespace orario
