// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/new_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>
#include <string_view>

namespace orario {

namespace {

constexpr int writeFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
constexpr int temporaryNameAttempts = 100;
constexpr std::string_view temporaryPrefix = ".orario-";
constexpr std::string_view temporarySuffix = ".tmp";
constexpr std::size_t temporaryDigits = 8;
// A save writes its file in well under this; one older is nobody's.
constexpr std::time_t leftoverAge = 60;

std::string temporaryName(std::random_device& entropy) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy()));
  return std::string(temporaryPrefix) + suffix + std::string(temporarySuffix);
}

bool isHexDigits(std::string_view digits) {
  return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool isTemporaryName(std::string_view name) {
  if (name.size() != temporaryPrefix.size() + temporaryDigits + temporarySuffix.size()) return false;
  if (!name.starts_with(temporaryPrefix) || !name.ends_with(temporarySuffix)) return false;
  return isHexDigits(name.substr(temporaryPrefix.size(), temporaryDigits));
}

}  // namespace

void removeLeftovers(int directory) {
  const int readable = openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return;
  DIR* entries = fdopendir(readable);
  if (entries == nullptr) {
    close(readable);
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(entries)) {
    if (!isTemporaryName(entry->d_name)) continue;
    struct stat info {};
    if (fstatat(readable, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || now - info.st_mtim.tv_sec < leftoverAge) continue;
    unlinkat(readable, entry->d_name, 0);
  }
  closedir(entries);
}

void flushDirectory(int directory) {
  // A directory that cannot be flushed (some file systems refuse) still
  // holds the new name.
  const Descriptor readable(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable) flushToDisk(readable.get());
}

NewFile::~NewFile() {
  if (!temporaryName_.empty()) unlinkat(directory_, temporaryName_.c_str(), 0);
}

int NewFile::create(int directory) {
  directory_ = directory;
  file_ = Descriptor(openat(directory, ".", O_TMPFILE | writeFlags, 0666));
  if (file_) return 0;
  // EISDIR: a kernel without unnamed files; EOPNOTSUPP: a file system.
  if (errno != EOPNOTSUPP && errno != EISDIR) return errno;
  return createNamed(directory, 0666);
}

int NewFile::createNamed(int directory, mode_t permissions) {
  return createUnder(directory, permissions, [](std::random_device& entropy) { return temporaryName(entropy); });
}

template <typename Names>
int NewFile::createUnder(int directory, mode_t permissions, Names names) {
  directory_ = directory;
  std::random_device entropy;
  for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
    std::string name = names(entropy);
    file_ = Descriptor(openat(directory_, name.c_str(), writeFlags | O_CREAT | O_EXCL | O_NOFOLLOW, permissions));
    if (file_) {
      temporaryName_ = std::move(name);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int NewFile::linkAs(const char* name) {
  if (linkat(file_.get(), "", directory_, name, AT_EMPTY_PATH) == 0) return 0;
  // Kernels that keep AT_EMPTY_PATH to the privileged (ENOENT) still link
  // the file through its entry in /proc.
  if (errno != ENOENT) return errno;
  const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
  return linkat(AT_FDCWD, self.c_str(), directory_, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// An unnamed file cannot take the place of another in one step: it gets a
// temporary name for the moment of the rename.
int NewFile::linkUnderTemporaryName() {
  std::random_device entropy;
  for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
    std::string name = temporaryName(entropy);
    const int error = linkAs(name.c_str());
    if (error == 0) {
      temporaryName_ = std::move(name);
      return 0;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int NewFile::putInPlace(const char* base, bool replacing) {
  if (temporaryName_.empty()) {
    // Linked in as a name not in use: whatever took the name meanwhile stays.
    const int error = replacing ? linkUnderTemporaryName() : linkAs(base);
    if (error != 0) return error;
    if (!replacing) {
      flushDirectory(directory_);
      return 0;
    }
  }
  if (replacing) {
    if (renameat(directory_, temporaryName_.c_str(), directory_, base) != 0) return errno;
  } else {
    // A plain rename would replace whatever took the name meanwhile; where
    // the file system cannot rename without, a second link refuses it too.
    if (renameat2(directory_, temporaryName_.c_str(), directory_, base, RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL) return errno;
      if (linkat(directory_, temporaryName_.c_str(), directory_, base, 0) != 0) return errno;
      unlinkat(directory_, temporaryName_.c_str(), 0);
    }
  }
  temporaryName_.clear();
  flushDirectory(directory_);
  return 0;
}

}  // namespace orario
