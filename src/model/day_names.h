// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orario {

// "lunedì" ... "sabato" for days 1 ... 6, as a sentence says them; "" for
// any other day.
std::string_view dayName(int day);

// The same as a heading writes them: "Lunedì" ... "Sabato".
std::string dayHeading(int day);

}  // namespace orario
