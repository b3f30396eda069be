// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "app/app_state.h"
#include "base/failure.h"

namespace orario {

// The Italian line under an error report that ends the editor: for a
// start without CORSI.INP, where to find one (naming the folder when the
// command line gave one); for any other file that could not be read, what
// is wrong in it; for any other failure, what kind of failure it is.
std::string italianLineFor(const AppState& state, const Failure& failure);

}  // namespace orario
