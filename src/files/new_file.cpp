#include "files/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace orario {

namespace {

constexpr int writeFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
constexpr int temporaryNameAttempts = 100;

std::string temporaryName(std::random_device& entropy) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy()));
  return std::string(".orario-") + suffix + ".tmp";
}

}  // namespace

void flushDirectory(int directory) {
  // A directory that cannot be flushed (some file systems refuse) still
  // holds the new name.
  const Descriptor readable(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable) fsync(readable.get());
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
  return createNamed();
}

int NewFile::createNamed() {
  std::random_device entropy;
  for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
    std::string name = temporaryName(entropy);
    file_ = Descriptor(openat(directory_, name.c_str(), writeFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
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
    // A rename would replace whatever took the name meanwhile; a second
    // link refuses it.
    if (linkat(directory_, temporaryName_.c_str(), directory_, base, 0) != 0) return errno;
    unlinkat(directory_, temporaryName_.c_str(), 0);
  }
  temporaryName_.clear();
  flushDirectory(directory_);
  return 0;
}

int createNewFile(int directory, const char* base, std::string_view content) {
  NewFile fresh;
  int error = fresh.create(directory);
  if (error == 0) error = writeAllToDisk(fresh.fd(), content);
  return error != 0 ? error : fresh.putInPlace(base, false);
}

}  // namespace orario
