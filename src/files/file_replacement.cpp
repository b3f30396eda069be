#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/failure.h"
#include "files/descriptor.h"
#include "files/in_place_write.h"
#include "files/new_file.h"
#include "files/timetable_file_errors.h"

namespace orario {

namespace {

constexpr int openForWriting = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr int openForReading = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Not an errno: the file keeps what it is only if it is written in place.
constexpr int onlyInPlaceKeepsIt = -1;

[[noreturn]] void fail(int error, const std::string& place) { throw Failure(fileRefusalText(error), place); }

struct NameParts {
  std::string directory;
  std::string base;  // empty when the name ends with a slash
};

NameParts splitName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

// The rule by which a kernel protects links in shared folders, kept here
// whether or not the kernel is set to: in a sticky folder that everybody
// may write into, anyone may plant a link, so only one that belongs to the
// user or to the folder's owner is followed. EACCES, as the kernel says it.
int mayFollowLink(int directory, const char* base) {
  struct stat link {};
  struct stat folder {};
  if (fstatat(directory, base, &link, AT_SYMLINK_NOFOLLOW) != 0 || fstat(directory, &folder) != 0) return errno;
  if (!S_ISLNK(link.st_mode)) return ELOOP;  // it changed since the open: nothing is trusted
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid) return EACCES;
  return 0;
}

// The safe way: a new file, complete and on disk, renamed over the old one,
// so that the old one is never lost. It is taken only when the new file can
// be what the old one was: made beside it, given its owner and group, and
// its permissions. Otherwise onlyInPlaceKeepsIt, with nothing written.
int replaceByRename(int directory, const char* base, const struct stat& old, std::string_view content) {
  NewFile fresh;
  int error = fresh.create(directory);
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
  error = writeAllToDisk(fresh.fd(), content);
  return error != 0 ? error : fresh.putInPlace(base, true);
}

int replaceIn(int directory, const char* base, std::string_view content) {
  // The name itself first, never through a link: a link is judged before
  // anything goes through it.
  Descriptor file(openat(directory, base, openForWriting | O_NOFOLLOW));
  if (!file && errno == ENOENT) return createNewFile(directory, base, content);
  const bool throughLink = !file && errno == ELOOP;
  if (throughLink) {
    if (const int error = mayFollowLink(directory, base)) return error;
    // The kernel follows it, with its own checks; a dangling link makes the
    // file it names.
    file = Descriptor(openat(directory, base, openForWriting | O_CREAT, 0666));
  }
  if (!file) return errno;

  struct stat old {};
  if (fstat(file.get(), &old) != 0) return errno;
  if (!S_ISREG(old.st_mode)) return writeToDevice(file, content);
  // A file reached through a link is written where it is, as is one with
  // other names: a rename would leave the link's folder unknown, or the
  // other names on the old content.
  if (!throughLink && old.st_nlink == 1) {
    const int error = replaceByRename(directory, base, old, content);
    if (error != onlyInPlaceKeepsIt) return error;
  }
  const Descriptor reader(openat(directory, base, openForReading | (throughLink ? 0 : O_NOFOLLOW)));
  if (!reader) return errno;  // its old content could not be put back
  struct stat opened {};
  if (fstat(reader.get(), &opened) != 0) return errno;
  if (opened.st_dev != old.st_dev || opened.st_ino != old.st_ino) return EAGAIN;  // replaced meanwhile
  return rewriteInPlace(file.get(), reader.get(), old.st_size, content);
}

}  // namespace

void replaceFile(const std::string& name, std::string_view content, const std::string& place) {
  // No such name can be opened; one with a NUL byte would name another file.
  if (name.empty() || name.find('\0') != std::string::npos) fail(ENOENT, place);
  const NameParts parts = splitName(name);
  if (parts.base.empty()) fail(EISDIR, place);  // "cartella/" names a directory
  const Descriptor directory(open(parts.directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!directory) fail(errno, place);
  const int error = replaceIn(directory.get(), parts.base.c_str(), content);
  if (error != 0) fail(error, place);
}

}  // namespace orario
