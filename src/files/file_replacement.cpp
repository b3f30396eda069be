#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "base/failure.h"
#include "files/timetable_file_errors.h"

namespace orario {

namespace {

// Hops followed through a chain of symbolic links, as the kernel allows.
constexpr int maxLinkHops = 40;

[[noreturn]] void fail(int error, const std::string& place) { throw Failure(fileRefusalText(error), place); }

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The path a write to `name` would reach: symbolic links followed, so that a
// save replaces the file a link points to and keeps the link. A dangling
// link gives the missing file it names, which the save then creates.
std::string followLinks(const std::string& name, const std::string& place) {
  std::string path = name;
  for (int hop = 0; hop <= maxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(info.st_size) + 256, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) fail(errno, place);
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : directoryOf(path) + "/" + target;
  }
  fail(ELOOP, place);
}

// Writes all of `content` to an open file, through short writes and signals.
// Returns 0 or the errno of the write that failed.
int writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// A device, a pipe or the like keeps its identity: it is written where it is.
void writeInPlace(const std::string& path, std::string_view content, const std::string& place) {
  // Not blocking on the open, so that a pipe nobody reads fails instead of hanging.
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fail(errno, place);
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int error = writeAll(fd, content);
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) fail(error, place);
}

// The new file while it is being written: removed again unless it has been
// renamed into place.
struct TemporaryFile {
  std::string path;
  int fd = -1;
  bool inPlace = false;

  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd >= 0) close(fd);
    if (!path.empty() && !inPlace) unlink(path.c_str());
  }
};

// The guarded open: a new, empty file beside the target, made with the
// permissions a plain create would give it (the umask applies).
void createBeside(TemporaryFile& temporary, const std::string& target, const std::string& place) {
  const std::string directory = directoryOf(target);
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy()));
    std::string path = directory + "/.orario-" + suffix + ".tmp";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temporary.path = std::move(path);
      temporary.fd = fd;
      return;
    }
    if (errno != EEXIST) fail(errno, place);
  }
  fail(EEXIST, place);
}

// Makes the rename itself survive a crash; a directory that cannot be
// flushed (some file systems refuse) still holds the new file.
void flushDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

void replaceFile(const std::string& name, std::string_view content, const std::string& place) {
  // No such name can be opened; one with a NUL byte would name another file.
  if (name.empty() || name.find('\0') != std::string::npos) fail(ENOENT, place);
  const std::string target = followLinks(name, place);

  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) fail(errno, place);
  if (exists && S_ISDIR(old.st_mode)) fail(EISDIR, place);
  if (exists && !S_ISREG(old.st_mode)) return writeInPlace(target, content, place);
  // The rename would go through where an open of the old file is refused.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail(errno, place);

  TemporaryFile temporary;
  createBeside(temporary, target, place);
  int error = writeAll(temporary.fd, content);
  if (error == 0 && exists) {
    // Owner and group stay when the user may set them (EPERM: the new file is
    // the user's own, as an editor's save makes it); the permissions always.
    if (fchown(temporary.fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) error = errno;
    if (error == 0 && fchmod(temporary.fd, old.st_mode & 07777) != 0) error = errno;
  }
  if (error == 0 && fsync(temporary.fd) != 0) error = errno;
  if (error == 0) {
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (close(fd) != 0) error = errno;
  }
  if (error == 0 && rename(temporary.path.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) fail(error, place);
  temporary.inPlace = true;
  flushDirectory(directoryOf(target));
}

}  // namespace orario
