// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string_view>

namespace orario {

// Writes `content` over the regular file open as `file`, where it is, so
// that it stays the same file (its other names, its owner, its group, its
// permissions, its attributes). `oldSize` is the file's length before, and
// `reader` has it open for reading.
//
// A journal of the old content goes first beside it in `directory`, named
// after the file's name `base` there (writeJournal), and is removed only once
// the new content is on disk: a program killed in between leaves it, and the
// next read of the file puts it back (restoreInterruptedSave). In a
// directory the user may not write into no journal can be made, and the
// file is written without one.
//
// The disk must have room for the new content before the file is touched;
// should the write still fail, the old content is written back (and where
// even that fails, the journal is left). `written` says whether the file holds
// the new content, also when a later step failed. 0 or the errno that
// stopped the save.
int rewriteInPlace(int directory, const char* base, int file, int reader, off_t oldSize, std::string_view content, bool& written);

}  // namespace orario
