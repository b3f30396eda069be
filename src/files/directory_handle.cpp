// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/directory_handle.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace orario {

DirectoryHandle::~DirectoryHandle() {
  if (fd_ >= 0) close(fd_);
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DirectoryHandle DirectoryHandle::current() {
  // O_PATH needs no permission to read the directory, only to reach it.
  return DirectoryHandle(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

int DirectoryHandle::fd() const { return fd_ >= 0 ? fd_ : AT_FDCWD; }

}  // namespace orario
