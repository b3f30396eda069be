#pragma once

#include <string>
#include <string_view>

namespace orario {

// Puts `content` in place of the named file without ever costing the old
// one, and keeps the file what it was: its other names, its owner and
// group, its permissions.
//
// Where that can be done, the content goes to a new file beside the old
// one, unnamed while it is written where the file system allows, is
// flushed to disk and takes the old one's place in one step. Otherwise (a
// file of several names, of another owner or group, in a directory where
// the user may not make a file, or reached through a symbolic link) it is
// written where it is, once the disk has room for it, and the old content
// is written back should the write still fail. A device or a pipe is
// written as it is.
//
// A symbolic link in a sticky directory that everybody may write into is
// followed only when it belongs to the user or to the directory's owner.
//
// Throws Failure, with `place` naming the caller, and the old file exactly
// as it was: the file cannot be opened or made (an empty name, a
// directory, a file the user may not write, such a link), or a write fails
// (disk full, a file-size limit, an I/O error).
void replaceFile(const std::string& name, std::string_view content, const std::string& place);

}  // namespace orario
