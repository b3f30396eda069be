// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "files/descriptor.h"
#include "files/new_file.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"

namespace orario {

namespace {

// Far more than anyone keeps; past it something is wrong with the directory.
constexpr int lastRecoveryNumber = 999;

// The group may read or write only when it is the file's own group.
int openUpTo(int fd, const StandInPermissions& permissions) {
  mode_t mode = permissions.permissions & 0777;
  struct stat made {};
  if (fstat(fd, &made) != 0) return errno;
  if (permissions.group && made.st_gid != *permissions.group && fchown(fd, static_cast<uid_t>(-1), *permissions.group) != 0) {
    mode &= ~static_cast<mode_t>(S_IRWXG);
  }
  const mode_t mask = umask(0);
  umask(mask);
  return fchmod(fd, mode & ~mask & 0777) == 0 ? 0 : errno;
}

// Made with a plain exclusive create rather than as a NewFile: in a
// directory removed under the program an unnamed file is refused as not
// permitted, where the user must hear that the folder is gone.
// false when the name is taken; throws for any other failure, having
// removed what it made.
bool writeNewFile(int directory, const std::string& name, std::string_view bytes, const StandInPermissions& permissions) {
  // Made owner-only, opened up once its group is right.
  const int fd = openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    if (error == EEXIST) return false;
    throw RecoveryFileFailure(error, name);
  }
  int error = openUpTo(fd, permissions);
  if (error == 0) error = writeAllToDisk(fd, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlinkat(directory, name.c_str(), 0);
    throw RecoveryFileFailure(error, name);
  }
  flushDirectory(directory);
  return true;
}

}  // namespace

RecoveryFileFailure::RecoveryFileFailure(int error, std::string fileName)
    : FileWriteFailure(error, "writeRecoveryFile (" + fileName + ")"), fileName_(std::move(fileName)) {}

std::string recoveryFileName(int number) {
  return number <= 1 ? "orario-recupero.INP" : "orario-recupero-" + std::to_string(number) + ".INP";
}

std::string writeRecoveryFile(int directory, const TimetableModel& model, const StandInPermissions& permissions) {
  const std::string bytes = formatTimetable(model);
  for (int number = 1; number <= lastRecoveryNumber; ++number) {
    const std::string name = recoveryFileName(number);
    if (writeNewFile(directory, name, bytes, permissions)) return name;
  }
  throw RecoveryFileFailure(EEXIST, recoveryFileName(lastRecoveryNumber));
}

}  // namespace orario
