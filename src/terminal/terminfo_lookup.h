// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "terminal/output_capabilities.h"

namespace orario {

// The terminfo entry the terminfo library has loaded: the caller has
// called setupterm for the terminal first.
TerminfoLookup systemTerminfo();

}  // namespace orario
