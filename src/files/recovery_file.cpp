#include "files/recovery_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "base/failure.h"
#include "files/timetable_file.h"

namespace orario {

namespace {

// Far more than anyone keeps; past it something is wrong with the directory.
constexpr int lastRecoveryNumber = 999;

// Said to a user who has just lost the terminal, so in plain words.
std::string reasonText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "permesso negato";
    case EROFS:
      return "disco protetto in scrittura";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "disco pieno";
    case ENOENT:
    case ENOTDIR:
    case ESTALE:
      return "cartella non trovata";
    case EEXIST:
      return "troppi file di recupero";
    default:
      return std::string("errore di sistema (") + std::strerror(error) + ")";
  }
}

// 0, or the errno of the write that failed.
int writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// The new name's directory entry must survive a crash as well as the data.
void flushDirectory(int directory) {
  const int fd = openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// false when the name is taken; throws for any other failure, having
// removed what it made.
bool writeNewFile(int directory, const std::string& name, std::string_view bytes) {
  const int fd = openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    throw Failure(reasonText(errno), name);
  }
  int error = writeWhole(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlinkat(directory, name.c_str(), 0);
    throw Failure(reasonText(error), name);
  }
  flushDirectory(directory);
  return true;
}

}  // namespace

std::string recoveryFileName(int number) {
  return number <= 1 ? "orario-recupero.INP" : "orario-recupero-" + std::to_string(number) + ".INP";
}

std::string writeRecoveryFile(int directory, const TimetableModel& model) {
  const std::string bytes = formatTimetable(model);
  for (int number = 1; number <= lastRecoveryNumber; ++number) {
    const std::string name = recoveryFileName(number);
    if (writeNewFile(directory, name, bytes)) return name;
  }
  throw Failure(reasonText(EEXIST), recoveryFileName(lastRecoveryNumber));
}

}  // namespace orario
