// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminfo_lookup.h"

#include <term.h>  // after this, terminfo's capability macros (lines, columns ...) are in scope

namespace orario {

TerminfoLookup systemTerminfo() {
  TerminfoLookup lookup;
  lookup.string = [](const char* name) -> const char* {
    const char* value = tigetstr(name);
    // (char*)-1: the name is no string capability.
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
  };
  lookup.number = [](const char* name) {
    const int value = tigetnum(name);
    return value < 0 ? -1 : value;
  };
  lookup.flag = [](const char* name) { return tigetflag(name) > 0; };
  return lookup;
}

}  // namespace orario
