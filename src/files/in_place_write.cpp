// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/in_place_write.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "files/descriptor.h"
#include "files/save_journal.h"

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

// Whether `error`, met making the copy, says that the directory takes no
// new file, so that the file can only be written without one.
bool directoryTakesNoFile(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

int rewriteInPlace(int directory, const char* base, int file, int reader, off_t oldSize, std::string_view content, bool& written) {
  written = false;
  const auto newSize = static_cast<off_t>(content.size());
  // Only what the new content covers is overwritten before the write is
  // known to have worked; the tail beyond it goes last.
  std::string kept;
  int error = readAt(reader, kept, static_cast<std::size_t>(std::min(oldSize, newSize)), 0);
  if (error == 0) error = reserveRoom(file, oldSize, newSize);
  if (error != 0) return error;  // nothing written yet

  // The journal: made whole before the file is touched, unless one left by
  // a write that did not finish stands already, which is then the one whole
  // copy (the file may be part-written) and guards this write too.
  const bool leftBefore = static_cast<bool>(openJournal(directory, base));
  bool guarded = leftBefore;
  if (!leftBefore) {
    error = writeJournal(directory, base, reader, oldSize);
    if (error != 0 && !directoryTakesNoFile(error)) return error;  // the file is untouched
    guarded = error == 0;
  }

  error = writeAllAt(file, content, 0);
  if (error == 0 && newSize < oldSize && ftruncate(file, newSize) != 0) error = errno;
  if (error != 0) {
    // Up to here the old tail is still there: the old content back, at its
    // old length. Should that fail too, the journal stays as the old content.
    const bool restored = writeAllAt(file, kept, 0) == 0 && ftruncate(file, oldSize) == 0 && flushToDisk(file) == 0;
    if (restored && guarded && !leftBefore) removeJournal(directory, base);
    return error;
  }
  written = true;
  // Should the flush fail, the disk itself is failing; the file holds the
  // new content, the journal stays, and the failure is said.
  error = flushToDisk(file);
  if (error == 0 && guarded) error = removeJournal(directory, base);
  return error;
}

}  // namespace orario
