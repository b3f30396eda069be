// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orario {

// A directory held open, so that files can still be made in it after it was
// renamed or after the current directory changed. Without one (nothing
// opened yet, or the open failed), the current directory stands in.
class DirectoryHandle {
 public:
  DirectoryHandle() = default;
  ~DirectoryHandle();
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  DirectoryHandle(DirectoryHandle&& other) noexcept;
  DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;

  // The current directory, as it is now.
  static DirectoryHandle current();
  // For the *at calls: the open directory, or AT_FDCWD.
  int fd() const;

 private:
  explicit DirectoryHandle(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace orario
