// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "files/descriptor.h"

namespace orario {

// The journal of a write in place: a whole copy of the file's old content
// beside it, under a hidden name of its own (".orario-copia-" and a hash of
// the file's name), that stands for exactly as long as the file may be
// part-written. Only a regular file of this user counts as one: what
// another user planted under that name is never taken for it.

// The journal of the file `base` in `directory`, open for reading, or none.
Descriptor openJournal(int directory, std::string_view base);

// Copies the first `size` bytes of `reader` to a new file under a temporary
// name, flushes it, and only then gives it the journal's name, so that no
// half-written copy is ever left under that name: 0 or an errno (EEXIST
// when the name is taken by something that is no journal of this user).
int writeJournal(int directory, std::string_view base, int reader, off_t size);

// Removes the journal, once the write it guards is complete and on disk:
// 0 (also when there is none) or the errno of the removal.
int removeJournal(int directory, std::string_view base);

// Where a journal of the named file exists, the write it guarded did not
// finish: its content is put back into the file (in place, flushed) and the
// journal removed. Called before every read of a timetable file. Whether it
// put the old content back; a name that leads nowhere or to no regular file
// is left to the read to refuse. Throws TimetableReadFailure when the
// journal cannot be put back (it stays then).
bool restoreInterruptedSave(const std::string& fileName);

}  // namespace orario
