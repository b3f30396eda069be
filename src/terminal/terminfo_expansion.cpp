// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminfo_expansion.h"

#include <array>

#include <term.h>  // after this, terminfo's capability macros (lines, columns ...) are in scope

namespace orario {

std::string expandCapability(const std::string& capability, std::initializer_list<int> parameters) {
  // %s and %l would read a parameter as a pointer to a string.
  if (capability.empty() || capability.find("%s") != std::string::npos ||
      capability.find("%l") != std::string::npos) {
    return {};
  }
  std::array<int, 9> p{};
  std::size_t n = 0;
  for (const int value : parameters) {
    if (n < p.size()) p[n++] = value;
  }
  // tiparm takes as many parameters as the string names; the rest are 0.
  const char* expanded = tiparm(capability.c_str(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
  return expanded ? std::string(expanded) : std::string();
}

}  // namespace orario
