// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace orario {

// Owns POSIX descriptors and moves bytes through them, reporting 0 or an errno. The loops go on
// after short transfers and after EINTR, so 0 from a write means that every byte was taken. A
// negative fd_ means nothing is owned, and both the destructor and close() test for it.
Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int Descriptor::close() {
  // Emptied before the call, so that the destructor does not close the number again, even after a
  // failure, when it may already belong to another file.
  const int fd = std::exchange(fd_, -1);
  return fd < 0 || ::close(fd) == 0 ? 0 : errno;
}

namespace {

// `write` or `pwrite` until all is out; an offset below 0 means "write".
int writeEverything(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = offset < 0 ? write(fd, bytes.data(), bytes.size())
                                       : pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this, a write that takes nothing would repeat forever.
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (offset >= 0) offset += written;
  }
  return 0;
}

}  // namespace

int writeAll(int fd, std::string_view bytes) { return writeEverything(fd, bytes, -1); }

int flushToDisk(int fd) {
  // A flush cut short by a signal has not failed: it has not finished.
  while (fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int writeAllToDisk(int fd, std::string_view bytes) {
  const int error = writeAll(fd, bytes);
  return error != 0 ? error : flushToDisk(fd);
}

int writeAllAt(int fd, std::string_view bytes, off_t offset) { return writeEverything(fd, bytes, offset); }

int readAt(int fd, std::string& bytes, std::size_t length, off_t offset) {
  bytes.assign(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = pread(fd, bytes.data() + got, length - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // The file ended early: 100 bytes asked for at offset 40 of a 100-byte file leave got at 60,
    // and the resize cuts off the zero filling.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return 0;
}

}  // namespace orario
