#include "files/in_place_write.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace orario {

namespace {

// 0 when the disk holds `newSize` bytes of the file, or ENOSPC, EDQUOT ...
// Blocks are set aside without changing the file where the file system can;
// elsewhere the free space must hold what the file grows by.
int reserveRoom(int file, off_t oldSize, off_t newSize) {
  if (newSize == 0) return 0;
  int result = 0;
  do {
    result = fallocate(file, FALLOC_FL_KEEP_SIZE, 0, newSize);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return 0;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  struct statvfs disk {};
  if (newSize <= oldSize || fstatvfs(file, &disk) != 0 || disk.f_frsize == 0) return 0;
  const auto growth = static_cast<unsigned long long>(newSize - oldSize);
  const unsigned long long blocks = (growth + disk.f_frsize - 1) / disk.f_frsize;
  return blocks > disk.f_bavail ? ENOSPC : 0;
}

}  // namespace

int rewriteInPlace(int file, int reader, off_t oldSize, std::string_view content) {
  const auto newSize = static_cast<off_t>(content.size());
  // Only what the new content covers is overwritten before the write is
  // known to have worked; the tail beyond it goes last.
  std::string kept;
  int error = readAt(reader, kept, static_cast<std::size_t>(std::min(oldSize, newSize)), 0);
  if (error == 0) error = reserveRoom(file, oldSize, newSize);
  if (error != 0) return error;  // nothing written yet

  error = writeAllAt(file, content, 0);
  if (error == 0 && newSize < oldSize && ftruncate(file, newSize) != 0) error = errno;
  if (error != 0) {
    // Up to here the old tail is still there: the old content back, at its
    // old length. Nothing better is left to do should this fail too.
    writeAllAt(file, kept, 0);
    if (ftruncate(file, oldSize) == 0) fsync(file);
    return error;
  }
  // Should the flush fail, the disk itself is failing; the file holds the
  // new content, and the failure is said.
  return fsync(file) == 0 ? 0 : errno;
}

int writeToDevice(Descriptor& file, std::string_view content) {
  // Opened without blocking, so that a pipe nobody reads failed at the open;
  // the writes may wait for a slow device.
  const int flags = fcntl(file.get(), F_GETFL);
  if (flags >= 0) fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  const int error = writeAll(file.get(), content);
  const int closeError = file.close();
  return error != 0 ? error : closeError;
}

}  // namespace orario
