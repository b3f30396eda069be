// SPDX-License-Identifier: GPL-3.0-or-later
// A save keeps the file what it was (its other names, its owner and group,
// its permissions), also where no new file can take its place; there the
// file is written where it is, and a write that fails gives the old
// content back. The users are real ones: a child of the test becomes them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "base/failure.h"
#include "file_test_support.h"
#include "files/file_replacement.h"

namespace orario {
namespace {

namespace fs = std::filesystem;
using testing::directoryListing;
using testing::readBytes;
using testing::replacementFailure;
using testing::ScratchDirectory;
using testing::UserIdentity;
using testing::writeBytes;

// Two teachers who share the group of the teaching staff.
constexpr uid_t colleague = 2001;
constexpr uid_t teacher = 2002;
constexpr gid_t staff = 3001;
const UserIdentity root{0, 0, {}};
const UserIdentity nobody{65534, 65534, {}};
const UserIdentity teacherUser{teacher, teacher, {teacher, staff}};

const std::string oldContent = "vecchio orario, da non perdere\r\n";
const std::string newContent = "nuovo orario\r\n" + std::string(200, 'n');

// Made by root with the owner, group and permissions given.
void makeEntry(const std::string& name, uid_t owner, gid_t group, mode_t mode) {
  if (chown(name.c_str(), owner, group) != 0 || chmod(name.c_str(), mode) != 0) {
    throw std::runtime_error("cannot set up " + name);
  }
}
void makeFile(const std::string& name, uid_t owner, gid_t group, mode_t mode) {
  writeBytes(name, oldContent);
  makeEntry(name, owner, group, mode);
}
void makeDirectory(const std::string& name, uid_t owner, gid_t group, mode_t mode) {
  fs::create_directory(name);
  makeEntry(name, owner, group, mode);
}

struct stat statOf(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) throw std::runtime_error("no " + name);
  return info;
}

std::string directoryOf(const std::string& name) {
  const std::string parent = fs::path(name).parent_path();
  return parent.empty() ? "." : parent;
}

struct Situation {
  const char* what;
  std::function<void()> setUp;  // run as root in a fresh directory
  const char* name;             // the name saved to
  UserIdentity saver;
  const char* otherName;        // another name of the same file, or nullptr
};

const Situation inAClosedDirectory{"a writable file in a directory the user may not write into",
                                   [] {
                                     makeDirectory("chiusa", 0, 0, 0555);
                                     makeFile("chiusa/orario.dat", 0, 0, 0666);
                                   },
                                   "chiusa/orario.dat", nobody, nullptr};
const Situation ofTwoNames{"a file of two names",
                           [] {
                             makeFile("orario.dat", 0, 0, 0640);
                             fs::create_hard_link("orario.dat", "copia.dat");
                           },
                           "orario.dat", root, "copia.dat"};

struct KeptCase {
  Situation situation;
  uid_t owner;
  gid_t group;
  mode_t mode;
  bool sameFile;  // written where it is rather than replaced by a new one
};

const KeptCase keptCases[] = {
    {inAClosedDirectory, 0, 0, 0666, true},
    {{"a world-writable file of another user in a sticky directory",
      [] {
        makeDirectory("condivisa", 0, 0, 01777);
        makeFile("condivisa/orario.dat", colleague, staff, 0666);
      },
      "condivisa/orario.dat", nobody, nullptr},
     colleague, staff, 0666, true},
    {ofTwoNames, 0, 0, 0640, true},
    {{"a colleague's file in the staff's folder",
      [] {
        makeDirectory("docenti", colleague, staff, 02775);
        makeFile("docenti/orario.dat", colleague, staff, 0664);
      },
      "docenti/orario.dat", teacherUser, nullptr},
     colleague, staff, 0664, true},
    // The new file would take the folder's group, and is given the file's.
    {{"the user's own file of the user's own group in the staff's folder",
      [] {
        makeDirectory("docenti", colleague, staff, 02775);
        makeFile("docenti/mio.dat", teacher, teacher, 0640);
      },
      "docenti/mio.dat", teacherUser, nullptr},
     teacher, teacher, 0640, false},
    {{"another user's file saved by root",
      [] { makeFile("orario.dat", colleague, staff, 0604); },
      "orario.dat", root, nullptr},
     colleague, staff, 0604, false},
};

// Saved twice, longer then shorter than before: a file written in place
// loses the old tail too.
TEST(FileIdentity, ASaveKeepsTheFilesNamesOwnerGroupAndPermissions) {
  if (!testing::canActAsOtherUsers()) GTEST_SKIP() << testing::needsRoot;
  const std::string shortContent = "corto\r\n";
  for (const KeptCase& c : keptCases) {
    SCOPED_TRACE(c.situation.what);
    ScratchDirectory dir;
    c.situation.setUp();
    const std::string name = c.situation.name;
    const std::string listing = directoryListing(directoryOf(name));
    for (const std::string& content : {newContent, shortContent}) {
      const struct stat before = statOf(name);
      const std::string result = testing::runAs(c.situation.saver, [&] { return replacementFailure(name, content); });
      if (result == testing::cannotSwitchUser) GTEST_SKIP() << "only root can save as another user";

      EXPECT_EQ(result, "");
      EXPECT_EQ(readBytes(name), content);
      if (c.situation.otherName) {
        EXPECT_EQ(readBytes(c.situation.otherName), content);
      }
      const struct stat after = statOf(name);
      EXPECT_EQ(after.st_uid, c.owner);
      EXPECT_EQ(after.st_gid, c.group);
      EXPECT_EQ(after.st_mode & 07777, c.mode);
      EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
      EXPECT_EQ(directoryListing(directoryOf(name)), listing) << "a temporary left behind";
    }
  }
}

// Written where it is, the file passes a file-size limit halfway: what was
// overwritten is put back, and the file is its old self under every name.
TEST(FileIdentity, AWriteInPlaceThatFailsPutsTheOldContentBack) {
  if (!testing::canActAsOtherUsers()) GTEST_SKIP() << testing::needsRoot;
  constexpr rlim_t limit = 100;
  ASSERT_LT(oldContent.size(), limit);
  ASSERT_GT(newContent.size(), limit);
  for (const Situation& c : {inAClosedDirectory, ofTwoNames}) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    c.setUp();
    const struct stat before = statOf(c.name);
    const std::string listing = directoryListing(directoryOf(c.name));

    const std::string result = testing::runInChild([&]() -> std::string {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit small{limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &small) != 0) return "setrlimit failed";
      if (!testing::becomeUser(c.saver)) return testing::cannotSwitchUser;
      return replacementFailure(c.name, newContent);
    });
    if (result == testing::cannotSwitchUser) GTEST_SKIP() << "only root can save as another user";

    EXPECT_EQ(result, "Disk full");
    EXPECT_EQ(readBytes(c.name), oldContent);
    if (c.otherName) {
      EXPECT_EQ(readBytes(c.otherName), oldContent);
    }
    EXPECT_EQ(statOf(c.name).st_ino, before.st_ino);
    EXPECT_EQ(directoryListing(directoryOf(c.name)), listing);
  }
}

// On a disk without room for the new content a file written in place is
// not touched at all: its content and its time of change stay.
TEST(FileIdentity, AWriteInPlaceOnAFullDiskDoesNotBegin) {
  ScratchDirectory dir;
  fs::create_directory("disco");
  const std::string cannotMount = "cannot mount";
  const std::string result = testing::runInChild([&]() -> std::string {
    // A disk of 64 KiB that only this child sees, and that goes with it.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("disco", "disco", "tmpfs", 0, "size=64k") != 0) {
      return cannotMount;
    }
    writeBytes("disco/orario.dat", oldContent);
    fs::create_hard_link("disco/orario.dat", "disco/copia.dat");
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, "disco/orario.dat", longAgo, 0);
    const int filler = open("disco/riempitivo", O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'r');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    close(filler);

    std::string outcome = replacementFailure("disco/orario.dat", std::string(16384, 'n'));
    outcome += readBytes("disco/copia.dat") == oldContent ? ", old content" : ", content changed";
    outcome += statOf("disco/orario.dat").st_mtim.tv_sec == longAgo[1].tv_sec ? ", not written" : ", written";
    return outcome + ", " + directoryListing("disco");
  });
  if (result == cannotMount) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(result, "Disk full, old content, not written, copia.dat\norario.dat\nriempitivo\n");
}

}  // namespace
}  // namespace orario
