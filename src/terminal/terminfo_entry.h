// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orario {

// Loads the terminfo entry of `term` for the terminal on `fd`, to be read
// through systemTerminfo(); false when terminfo does not know the name.
bool loadTerminfoEntry(const char* term, int fd);
// Frees the loaded entry once everything needed is read from it.
void releaseTerminfoEntry();

}  // namespace orario
