#pragma once

#include <string>
#include <string_view>

namespace orario {

// Puts `content` in place of the named file without ever costing the old
// one: the content goes to a new file in the same directory, is flushed to
// disk and is renamed over the target in one step. A symbolic link is
// followed, so the file it points to is replaced; an existing file keeps its
// permissions; an existing file that is not a regular file (a device, say)
// is written in place.
//
// Throws Failure, with `place` naming the caller, in two ways:
// - the file cannot be opened (an empty name, a directory, a file the user
//   may not write, a directory where no new file may be made): nothing has
//   been written anywhere;
// - a write after the open fails (disk full, a file-size limit, an I/O
//   error): the old file is exactly as it was and the new one is gone.
void replaceFile(const std::string& name, std::string_view content, const std::string& place);

}  // namespace orario
