// SPDX-License-Identifier: GPL-3.0-or-later
// Put under the program with LD_PRELOAD: faults of the flush to disk that a
// real disk gives only now and then, on the flushes of regular files
// (those of folders pass unchanged), counted from 1 in the order made:
//
//   ORARIO_FLUSH_INTERRUPTED=N  the first N flushes are cut short by a
//                               signal (EINTR) and flush nothing
//   ORARIO_FLUSH_FAILS=N        the N-th flush fails (EIO)
//   ORARIO_FLUSH_STOPS=N        the program stops (SIGSTOP) right after the
//                               N-th flush, for a look at the files then

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

int setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : 0;
}

int flushes = 0;
int interruptionsLeft = -1;

}  // namespace

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto realFsync = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return realFsync(fd);
  if (interruptionsLeft < 0) interruptionsLeft = setting("ORARIO_FLUSH_INTERRUPTED");
  if (interruptionsLeft > 0) {
    --interruptionsLeft;
    errno = EINTR;
    return -1;
  }
  ++flushes;
  if (flushes == setting("ORARIO_FLUSH_FAILS")) {
    errno = EIO;
    return -1;
  }
  const int result = realFsync(fd);
  if (flushes == setting("ORARIO_FLUSH_STOPS")) raise(SIGSTOP);
  return result;
}
