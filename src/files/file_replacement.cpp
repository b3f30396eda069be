// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/failure.h"
#include "files/descriptor.h"
#include "files/file_attributes.h"
#include "files/in_place_write.h"
#include "files/name_walk.h"
#include "files/new_file.h"
#include "files/save_journal.h"
#include "files/timetable_file_errors.h"

namespace orario {

namespace {

// Never through a link (the walk has followed them all), never waiting at
// the open (a pipe, should one take the name meanwhile).
constexpr int openForWriting = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
constexpr int openForReading = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
// Not an errno: the file keeps what it is only if it is written in place.
constexpr int onlyInPlaceKeepsIt = -1;

[[noreturn]] void fail(int error, const std::string& place) { throw FileWriteFailure(error, place); }

// What a name that is no regular file is refused with.
int notRegular(mode_t mode) { return S_ISDIR(mode) ? EISDIR : S_ISLNK(mode) ? ELOOP : ENXIO; }

struct Target {
  int folder;
  const char* base;
  FilePlace place;
  std::optional<FileStamp>& written;
};

// A name not in use: a new file that takes it once it is complete.
int createIn(const Target& target, std::string_view content) {
  NewFile fresh;
  int error = fresh.create(target.folder);
  if (error == 0) error = writeAllToDisk(fresh.fd(), content);
  if (error == 0) error = fresh.putInPlace(target.base, false);
  if (error == 0) target.written = stampOpenFile(fresh.fd(), target.place);
  return error;
}

// The safe way: a new file, complete and on disk, renamed over the old one,
// so that the old one is never lost. It is taken only when the new file can
// be what the old one was: made beside it, given its owner and group, its
// permissions and its attributes. Otherwise onlyInPlaceKeepsIt, with
// nothing written.
int replaceByRename(const Target& target, int oldFile, const struct stat& old, std::string_view content) {
  NewFile fresh;
  int error = fresh.create(target.folder);
  if (error == EACCES || error == EPERM) return onlyInPlaceKeepsIt;  // no file may be made in the directory
  if (error != 0) return error;
  struct stat made {};
  if (fstat(fresh.fd(), &made) != 0) return errno;
  const uid_t owner = made.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
  const gid_t group = made.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
  if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) && fchown(fresh.fd(), owner, group) != 0) {
    // EPERM: another user's file, or a group the user is not in; EINVAL: an
    // owner unknown where the program runs (a user namespace).
    return errno == EPERM || errno == EINVAL ? onlyInPlaceKeepsIt : errno;
  }
  // After the owner, whose change clears the set-id bits.
  if (fchmod(fresh.fd(), old.st_mode & 07777) != 0) return errno;
  // A colleague let in by an access list keeps the access.
  if (!copyAttributes(oldFile, fresh.fd())) return onlyInPlaceKeepsIt;
  error = writeAllToDisk(fresh.fd(), content);
  if (error == 0) error = fresh.putInPlace(target.base, true);
  // EBUSY: the name is a mount point (a file bound into a container);
  // EXDEV: the name is on another file system than its folder. Only
  // written where it is can it change.
  if (error == EBUSY || error == EXDEV) return onlyInPlaceKeepsIt;
  if (error == 0) target.written = stampOpenFile(fresh.fd(), target.place);
  return error;
}

int replaceIn(const Target& target, bool throughLink, std::string_view content) {
  // Looked at before it is opened: what is not a regular file is never opened.
  struct stat there {};
  if (fstatat(target.folder, target.base, &there, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? createIn(target, content) : errno;
  }
  if (!S_ISREG(there.st_mode)) return notRegular(there.st_mode);
  Descriptor file(openat(target.folder, target.base, openForWriting));
  if (!file) return errno;
  struct stat old {};
  if (fstat(file.get(), &old) != 0) return errno;
  if (!S_ISREG(old.st_mode)) return notRegular(old.st_mode);  // swapped since it was looked at

  // A file reached through a link is written where it is, as is one with
  // other names: a rename would put a file in the link's place, or leave
  // the other names on the old content.
  if (!throughLink && old.st_nlink == 1) {
    const int error = replaceByRename(target, file.get(), old, content);
    // A journal an unfinished write left is stale once the file is whole.
    if (error == 0) return removeJournal(target.folder, target.base);
    if (error != onlyInPlaceKeepsIt) return error;
  }
  const Descriptor reader(openat(target.folder, target.base, openForReading));
  if (!reader) return errno;  // its old content could not be put back
  struct stat opened {};
  if (fstat(reader.get(), &opened) != 0) return errno;
  if (opened.st_dev != old.st_dev || opened.st_ino != old.st_ino) return EAGAIN;  // replaced meanwhile
  bool written = false;
  const int error = rewriteInPlace(target.folder, target.base, file.get(), reader.get(), old.st_size, content, written);
  if (written) target.written = stampOpenFile(file.get(), target.place);
  return error;
}

}  // namespace

void replaceFile(const std::string& name, std::string_view content, const std::string& place,
                 std::optional<FileStamp>* written) {
  ReachedName reached;
  if (const int error = walkName(name, reached)) fail(error, place);
  const std::optional<FilePlace> where = placeIn(reached.folder.get(), reached.base);
  if (!where) fail(errno, place);
  removeLeftovers(reached.folder.get());
  std::optional<FileStamp> stamp;
  const int error = replaceIn({reached.folder.get(), reached.base.c_str(), *where, stamp}, reached.throughLink, content);
  if (written != nullptr) *written = stamp;
  if (error != 0) fail(error, place);
}

}  // namespace orario
