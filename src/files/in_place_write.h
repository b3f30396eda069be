#pragma once

#include <sys/types.h>

#include <string_view>

#include "files/descriptor.h"

namespace orario {

// Writes `content` over the regular file open as `file`, where it is, so
// that it stays the same file (its other names, its owner, its group, its
// permissions). The disk must first have room for the new content; should
// the write still fail, the old content, read through `reader`, is written
// back. `oldSize` is the file's length before. 0 or the errno that stopped
// the write.
int rewriteInPlace(int file, int reader, off_t oldSize, std::string_view content);

// A device or a pipe takes `content` as it comes, and is closed: 0 or the
// errno of the write or the close.
int writeToDevice(Descriptor& file, std::string_view content);

}  // namespace orario
