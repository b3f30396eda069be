// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>

namespace orario {

// A terminfo string with its numeric parameters filled in by the terminfo
// library (tiparm). Empty for a string the library refuses, and for one
// that takes a string as a parameter, which nothing drawn here needs.
std::string expandCapability(const std::string& capability, std::initializer_list<int> parameters = {});

}  // namespace orario
