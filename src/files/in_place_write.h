#pragma once

#include <sys/types.h>

#include <string_view>

namespace orario {

// Writes `content` over the regular file open as `file`, where it is, so
// that it stays the same file (its other names, its owner, its group, its
// permissions, its attributes). `oldSize` is the file's length before, and
// `reader` has it open for reading.
//
// A complete copy of the old content goes first to a new file beside it in
// `directory`, named after the file's name `base` there, flushed to disk, and is removed once the new content is on
// disk: a program killed in between leaves it, as the one whole copy. In a
// directory the user may not write into no copy can be made, and the file
// is written without one.
//
// The disk must have room for the new content before the file is touched;
// should the write still fail, the old content is written back (and where
// even that fails, the copy is left). `written` says whether the file holds
// the new content, also when a later step failed. 0 or the errno that
// stopped the save.
int rewriteInPlace(int directory, const char* base, int file, int reader, off_t oldSize, std::string_view content, bool& written);

}  // namespace orario
