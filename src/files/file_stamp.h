// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace orario {

// Where a name leads: the folder (by its device and inode, whatever it was
// called) and the name of the file in it. "CORSI.INP", "./CORSI.INP", its
// full path and a link to it all lead to the same place.
struct FilePlace {
  std::uint64_t folderDevice = 0;
  std::uint64_t folderInode = 0;
  std::string base;
  bool operator==(const FilePlace&) const = default;
};

// A point in time to the nanosecond, as the file system keeps it.
struct FileTime {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  bool operator==(const FileTime&) const = default;
};

// What a file looked like at one moment: where it was, which file it is
// (device and inode), its size and the times of its last write (which a
// copy can set back) and of its last change of any kind (which nobody can).
// Two stamps of one file that differ mean someone wrote, truncated or
// touched it between.
struct FileStamp {
  FilePlace place;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  FileTime modified;
  FileTime changed;
  // The file's permission bits and group, for a file that stands in for it.
  mode_t permissions = 0;
  gid_t group = 0;
  // A plain file, not a folder, a pipe or a device.
  bool regular = false;
  bool operator==(const FileStamp&) const = default;
};

// Whether two stamps are of the same file, whatever befell it between.
inline bool sameFile(const FileStamp& a, const FileStamp& b) { return a.device == b.device && a.inode == b.inode; }

// The stamp of the file open as `fd`, found at `place`; nothing when it
// cannot be looked at.
std::optional<FileStamp> stampOpenFile(int fd, const FilePlace& place);
// The place of `base` in the folder open as `folder`.
std::optional<FilePlace> placeIn(int folder, const std::string& base);

// Where the name leads now, its links followed by the rule a save keeps,
// or nothing when it leads nowhere.
std::optional<FilePlace> locateFile(const std::string& name);
// The stamp of the file the name leads to now, or nothing when no file is
// there.
std::optional<FileStamp> stampFile(const std::string& name);

}  // namespace orario
