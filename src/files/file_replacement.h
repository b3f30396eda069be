// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_stamp.h"

namespace orario {

// Puts `content` in place of the named file without ever costing the old
// one, and keeps the file what it was: its other names, its owner and
// group, its permissions, its extended attributes and access list.
//
// Where that can be done, the content goes to a new file beside the old
// one, unnamed while it is written where the file system allows, is
// flushed to disk and takes the old one's place in one step. Otherwise (a
// file of several names, of another owner or group, with attributes the
// new file cannot be given, in a directory where the user may not make a
// file, or reached through a symbolic link) it is written where it is,
// once the disk has room for it, with a journal of the old content kept
// beside it meanwhile (see rewriteInPlace). So is a file whose name is a
// mount point or on another file system than its folder (the rename fails
// with EBUSY or EXDEV).
//
// Only a regular file is written: a name that leads to a folder, a pipe, a
// socket or a device is refused without being opened in a way that could
// wait. The name's links are followed by the rule of walkName, in every
// folder of it. Before the write, what killed saves left in the file's
// folder goes (removeLeftovers).
//
// `written`, when given, is set to the stamp of the new file as soon as it
// holds the content, also when a later step then fails.
//
// Throws FileWriteFailure, with `place` naming the caller and the errno,
// and the old file exactly as it was: the file cannot be opened or made (an
// empty name, a folder, a file the user may not write, such a link), or a
// write fails (disk full, a file-size limit, an I/O error).
void replaceFile(const std::string& name, std::string_view content, const std::string& place,
                 std::optional<FileStamp>* written = nullptr);

}  // namespace orario
