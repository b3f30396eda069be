// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_stamp.h"

#include <fcntl.h>

#include "files/name_walk.h"

namespace orario {

namespace {

// Turns names and open descriptors into places and stamps that compare by value. A name goes
// through walkName to a folder and a base, placeIn identifies the folder by fstat, and stampOf
// joins that place to the file's own stat data. A failed step gives nullopt, not a partial result.
FileTime timeOf(const struct timespec& t) {
  return {static_cast<std::int64_t>(t.tv_sec), static_cast<std::int64_t>(t.tv_nsec)};
}

FileStamp stampOf(const struct stat& info, const FilePlace& place) {
  // The mask drops the type bits, so mode 0100644 is kept as 0644 and the type survives only in
  // the regular flag.
  return FileStamp{place,
                   static_cast<std::uint64_t>(info.st_dev),
                   static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size),
                   timeOf(info.st_mtim),
                   timeOf(info.st_ctim),
                   static_cast<mode_t>(info.st_mode & 07777),
                   info.st_gid,
                   S_ISREG(info.st_mode)};
}

}  // namespace

std::optional<FilePlace> placeIn(int folder, const std::string& base) {
  struct stat info {};
  if (fstat(folder, &info) != 0) return std::nullopt;
  // The base is not looked up, so a file yet to be made has a place too.
  return FilePlace{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), base};
}

std::optional<FileStamp> stampOpenFile(int fd, const FilePlace& place) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return std::nullopt;
  return stampOf(info, place);
}

std::optional<FilePlace> locateFile(const std::string& name) {
  ReachedName reached;
  if (walkName(name, reached) != 0) return std::nullopt;
  return placeIn(reached.folder.get(), reached.base);
}

std::optional<FileStamp> stampFile(const std::string& name) {
  ReachedName reached;
  if (walkName(name, reached) != 0) return std::nullopt;
  const std::optional<FilePlace> place = placeIn(reached.folder.get(), reached.base);
  struct stat info {};
  // walkName has already followed the links; one that turns up here since is stamped as itself,
  // with regular false.
  if (!place || fstatat(reached.folder.get(), reached.base.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  return stampOf(info, *place);
}

}  // namespace orario
