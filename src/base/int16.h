// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace orario {

// Every number of the model, of the files and of the screen is a signed
// 16-bit value.
using int16 = std::int16_t;

// The low 16 bits of a result, as 16-bit arithmetic wraps (well defined for
// every int since C++20).
constexpr int16 wrap16(int value) { return static_cast<int16>(value); }

}  // namespace orario
