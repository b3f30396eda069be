// SPDX-License-Identifier: GPL-3.0-or-later
// Put under the program with LD_PRELOAD: what a slow or failing disk, a
// mount or another program does to a save, on the writes and names of
// regular files other than the program's own hidden ones (".orario-..."):
//
//   ORARIO_RENAME_ERROR=N         a rename onto such a name fails with errno N
//                                 (18 EXDEV, 16 EBUSY)
//   ORARIO_WRITE_PAUSE_US=N       each write to such a file waits N us first
//   ORARIO_WRITE_PIECE=N          ... and writes at most N bytes (short writes)
//   ORARIO_WRITES_FAIL_AFTER=N    once N bytes went to such files, their
//                                 writes fail (EIO)
//   ORARIO_SWAP_AT_READ=NAME      just before the program opens NAME for
//                                 reading after it opened NAME for writing,
//                                 NAME.altro is renamed over it, once
//   ORARIO_LIST_ATTRIBUTES_ENOTSUP=1  listing a file's attributes fails with
//                                 ENOTSUP

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

long setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atol(value) : 0;
}

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isOwnHiddenName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strncmp(slash != nullptr ? slash + 1 : path, ".orario-", 8) == 0;
}

// A regular file that is not one of the program's hidden ones.
bool isWatchedFile(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
  if (length < 0) return false;
  path[length] = '\0';
  return !isOwnHiddenName(path);
}

long bytesWritten = 0;

// How much of `size` bytes the write may take: -1 when it must fail.
long allowed(int fd, std::size_t size) {
  if (!isWatchedFile(fd)) return static_cast<long>(size);
  if (const long pause = setting("ORARIO_WRITE_PAUSE_US")) usleep(static_cast<useconds_t>(pause));
  long take = static_cast<long>(size);
  if (const long piece = setting("ORARIO_WRITE_PIECE"); piece > 0 && take > piece) take = piece;
  if (const char* limit = std::getenv("ORARIO_WRITES_FAIL_AFTER")) {
    const long left = std::atol(limit) - bytesWritten;
    if (left <= 0) return -1;
    if (take > left) take = left;
  }
  bytesWritten += take;
  return take;
}

bool openedForWriting = false;
bool swapped = false;

void beforeOpen(int directory, const char* path, int flags) {
  const char* name = std::getenv("ORARIO_SWAP_AT_READ");
  if (name == nullptr || std::strcmp(path, name) != 0 || (flags & (O_PATH | O_DIRECTORY)) != 0) return;
  if ((flags & O_ACCMODE) != O_RDONLY) {
    openedForWriting = true;
  } else if (openedForWriting && !swapped) {
    swapped = true;
    renameat(directory, (std::string(name) + ".altro").c_str(), directory, name);
  }
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, std::size_t size) {
  static const auto realWrite = real<ssize_t (*)(int, const void*, std::size_t)>("write");
  const long take = allowed(fd, size);
  if (take < 0) {
    errno = EIO;
    return -1;
  }
  return realWrite(fd, bytes, static_cast<std::size_t>(take));
}

ssize_t pwrite(int fd, const void* bytes, std::size_t size, off_t offset) {
  static const auto realPwrite = real<ssize_t (*)(int, const void*, std::size_t, off_t)>("pwrite");
  const long take = allowed(fd, size);
  if (take < 0) {
    errno = EIO;
    return -1;
  }
  return realPwrite(fd, bytes, static_cast<std::size_t>(take), offset);
}
ssize_t pwrite64(int fd, const void* bytes, std::size_t size, off_t offset) { return pwrite(fd, bytes, size, offset); }

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
  static const auto realRenameat = real<int (*)(int, const char*, int, const char*)>("renameat");
  if (const long error = setting("ORARIO_RENAME_ERROR"); error != 0 && !isOwnHiddenName(to)) {
    errno = static_cast<int>(error);
    return -1;
  }
  return realRenameat(fromDirectory, from, toDirectory, to);
}

int openat(int directory, const char* path, int flags, ...) {
  static const auto realOpenat = real<int (*)(int, const char*, int, ...)>("openat");
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
  va_end(rest);
  beforeOpen(directory, path, flags);
  return realOpenat(directory, path, flags, mode);
}
int openat64(int directory, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
  va_end(rest);
  return openat(directory, path, flags, mode);
}

ssize_t flistxattr(int fd, char* list, std::size_t size) {
  static const auto realFlistxattr = real<ssize_t (*)(int, char*, std::size_t)>("flistxattr");
  if (setting("ORARIO_LIST_ATTRIBUTES_ENOTSUP") != 0) {
    errno = ENOTSUP;
    return -1;
  }
  return realFlistxattr(fd, list, size);
}

}  // extern "C"
