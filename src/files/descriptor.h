// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace orario {

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes it now: 0 or the errno of the close.
  int close();

 private:
  int fd_ = -1;
};

// Writes all of `bytes` at the file's position, through short writes and
// signals: 0 or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes);
// Flushes the file to disk, again when a signal cut the flush short: 0 or
// the errno of the flush.
int flushToDisk(int fd);
// The same, then flushed to disk: 0 or the errno of what failed.
int writeAllToDisk(int fd, std::string_view bytes);
// The same at `offset`, leaving the file's position alone.
int writeAllAt(int fd, std::string_view bytes, off_t offset);
// Reads `length` bytes from `offset` into `bytes`, fewer where the file
// ends: 0 or the errno of the read that failed.
int readAt(int fd, std::string& bytes, std::size_t length, off_t offset);

}  // namespace orario
