// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminfo_entry.h"

#include <term.h>

namespace orario {

// Loads and frees terminfo's current entry; given a status pointer, setupterm reports a failure
// there instead of ending the program.
bool loadTerminfoEntry(const char* term, int fd) {
  int status = 0;
  return term != nullptr && *term != '\0' && setupterm(term, fd, &status) == 0 && status == 1;
}

void releaseTerminfoEntry() {
  if (cur_term != nullptr) del_curterm(cur_term);
}

}  // namespace orario
