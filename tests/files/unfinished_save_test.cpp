// SPDX-License-Identifier: GPL-3.0-or-later
// A save that never finishes leaves nothing behind: the new file has no
// name while it is written. Where the file system has no unnamed files the
// save still works, through a temporary name that a failure removes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/failure.h"
#include "file_test_support.h"
#include "files/file_replacement.h"
#include "files/new_file.h"

namespace orario {
namespace {

using testing::directoryListing;
using testing::readBytes;
using testing::replacementFailure;
using testing::ScratchDirectory;
using testing::writeBytes;

const std::string oldContent = "vecchio orario\r\n";
const std::string largeContent(4096, 'n');

// The signal a file-size limit sends kills the child in the middle of its
// write, as a kill would: nothing catches it.
TEST(UnfinishedSave, AKillWhileTheNewFileIsWrittenLeavesNothingBehind) {
  ScratchDirectory dir;
  writeBytes("orario.dat", oldContent);
  for (const char* name : {"orario.dat", "nuovo.dat"}) {
    SCOPED_TRACE(name);
    const std::string result = testing::runInChild([&]() -> std::string {
      std::signal(SIGXFSZ, SIG_DFL);
      const rlimit small{1024, 1024};
      if (setrlimit(RLIMIT_FSIZE, &small) != 0) return "setrlimit failed";
      return replacementFailure(name, largeContent);
    });
    EXPECT_EQ(result, "child killed by signal " + std::to_string(SIGXFSZ));
    EXPECT_EQ(readBytes("orario.dat"), oldContent);
    EXPECT_EQ(directoryListing(), "orario.dat\n");
  }
}

#if defined(__x86_64__)
constexpr std::uint32_t auditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t auditArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t auditArch = 0;
#endif

// In a child: every open of an unnamed file fails as on a file system that
// has none (EOPNOTSUPP). False where it cannot be arranged.
bool withoutUnnamedFiles() {
  if (auditArch == 0) return false;
  // The low word of openat's flags, on these little-endian machines.
  constexpr std::uint32_t flagsWord = offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t);
  // O_TMPFILE holds O_DIRECTORY too, which a plain open of a directory has.
  constexpr std::uint32_t unnamedFileBit = O_TMPFILE & ~O_DIRECTORY;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, auditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsWord),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamedFileBit, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) return false;
  // The filter works: an unnamed file is refused as the file system would.
  return open(".", O_TMPFILE | O_WRONLY, 0600) < 0 && errno == EOPNOTSUPP;
}

const std::string cannotFilter = "no filter for the opens";

TEST(UnfinishedSave, WithoutUnnamedFilesASaveGoesThroughATemporaryNameThatAFailureRemoves) {
  ScratchDirectory dir;
  writeBytes("orario.dat", oldContent);
  chmod("orario.dat", 0640);
  writeBytes("pieno.dat", oldContent);
  const std::string result = testing::runInChild([&]() -> std::string {
    if (!withoutUnnamedFiles()) return cannotFilter;
    umask(022);
    std::string outcome = replacementFailure("orario.dat", largeContent) + "|";
    outcome += replacementFailure("nuovo.dat", largeContent) + "|";
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{1024, 1024};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return "setrlimit failed";
    return outcome + replacementFailure("pieno.dat", largeContent);
  });
  if (result == cannotFilter) GTEST_SKIP() << "opens cannot be filtered here";
  EXPECT_EQ(result, "||Disk full");
  EXPECT_EQ(readBytes("orario.dat"), largeContent);
  EXPECT_EQ(readBytes("nuovo.dat"), largeContent);
  EXPECT_EQ(readBytes("pieno.dat"), oldContent);
  struct stat replaced {};
  struct stat made {};
  ASSERT_EQ(stat("orario.dat", &replaced), 0);
  ASSERT_EQ(stat("nuovo.dat", &made), 0);
  EXPECT_EQ(replaced.st_mode & 07777, 0640u);
  EXPECT_EQ(made.st_mode & 07777, 0644u);
  EXPECT_EQ(directoryListing(), "nuovo.dat\norario.dat\npieno.dat\n");
}

// A name that another process took while the new file was written is kept,
// also when the new file had to have a temporary name of its own.
TEST(UnfinishedSave, ANameTakenMeanwhileIsNeverReplacedByANewFile) {
  ScratchDirectory dir;
  const std::string result = testing::runInChild([&]() -> std::string {
    if (!withoutUnnamedFiles()) return cannotFilter;
    NewFile fresh;
    if (fresh.create(AT_FDCWD) != 0) return "create failed";
    if (write(fresh.fd(), "nuovo", 5) != 5) return "write failed";
    writeBytes("preso.dat", oldContent);
    const int error = fresh.putInPlace("preso.dat", false);
    return error == EEXIST ? "EEXIST" : "error " + std::to_string(error);
  });
  if (result == cannotFilter) GTEST_SKIP() << "opens cannot be filtered here";
  EXPECT_EQ(result, "EEXIST");
  EXPECT_EQ(readBytes("preso.dat"), oldContent);
  EXPECT_EQ(directoryListing(), "preso.dat\n");
}

}  // namespace
}  // namespace orario
