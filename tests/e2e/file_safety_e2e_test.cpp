// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a save, a load, a dump and a recovery against what works
// against them: names that are no regular file, links planted by another
// user, attributes and access lists, a second program on the same file,
// leftovers of a killed save, flushes that are cut short or fail, and the
// largest file the reader takes. Always the real program in a terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../support/file_test_support.h"
#include "files/descriptor.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "dialogue.h"
#include "file_steps.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

namespace fs = std::filesystem;
using testing::directoryListing;
using testing::readBytes;
using testing::writeBytes;

using testing::ageFile;

// The temporary files of a save in the folder, by name.
std::vector<std::string> temporaryFiles(const std::string& directory) {
  std::vector<std::string> found;
  for (const fs::path& file : testing::temporaryFiles(directory)) found.push_back(file.string());
  return found;
}

// A save or a dump onto a name that is no regular file is refused at once;
// the program never waits on it (a pipe nobody reads would hold it for
// ever at the open, one whose reader has stopped at the write), and
// nothing reaches it. A load of such a name is refused too.
TEST(FileSafety, ANameThatIsNoRegularFileIsRefusedWithoutWaiting) {
  TerminalRun run;
  waitForFirstScreen(run);
  const std::string here = run.workDirectory();
  ASSERT_EQ(mkfifo((here + "/tubo").c_str(), 0666), 0);
  ASSERT_EQ(mkfifo((here + "/tubo-letto").c_str(), 0666), 0);
  const int reader = open((here + "/tubo-letto").c_str(), O_RDONLY | O_NONBLOCK);  // open, never read
  ASSERT_GE(reader, 0);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketName = here + "/presa";
  ASSERT_LT(socketName.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketName.c_str());
  ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_directory(here + "/cartella");

  for (const std::string name : {"tubo", "tubo-letto", "presa", "/dev/null", "cartella"}) {
    SCOPED_TRACE(name);
    const std::string reason = name == "cartella" ? "è una cartella" : "non è un file normale";
    expectSaveRefused(run, name, reason);
    expectLoadRefused(run, name, reason);
  }
  // A dump onto a pipe planted under its name.
  ASSERT_EQ(mkfifo((here + "/orario1.txt").c_str(), 0666), 0);
  const int before = run.bells();
  run.send("P");
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == before + 2; }, 5s)) << "the dump did not say it failed";
  EXPECT_TRUE(run.waitUntil([&] { return rowSays(run, "Schermo non salvato in orario1.txt: non è un file normale"); }))
      << run.rowText(layout::dialogueRow);
  run.readUntilQuiet();
  EXPECT_TRUE(run.running());

  char byte = 0;
  EXPECT_EQ(read(reader, &byte, 1), 0) << "something was written into the pipe";
  close(reader);
  close(socket);
  EXPECT_TRUE(fs::is_fifo(here + "/orario1.txt"));
  EXPECT_TRUE(fs::is_empty(here + "/cartella"));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// A folder everybody may write into, sticky, where another user plants a
// link to the user's own folder. Following it would make a save onto
// "condivisa/scuola/CORSI.INP" write over the user's real timetable: the
// link is not followed, whatever the kernel is set to do, in any folder
// of a name, for a save, a load, a dump and the recovery file.
struct PlantedFolder {
  fs::path root;         // the test's own, removed at the end
  fs::path own;          // the user's folder, with their CORSI.INP
  fs::path shared;       // sticky, open to all, root's
  std::string realBytes;
  PlantedFolder() {
    char pattern[] = "/tmp/orario-links-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    chmod(pattern, 0755);
    own = root / "mio";
    shared = root / "condivisa";
    fs::create_directory(own);
    fs::create_directory(shared);
    chmod(shared.c_str(), 01777);
    realBytes = withIta({3});
    writeBytes(own / "CORSI.INP", realBytes);
    if (chown(own.c_str(), nobody, nogroup) != 0 || chown((own / "CORSI.INP").c_str(), nobody, nogroup) != 0) {
      throw std::runtime_error("cannot give the folder away");
    }
  }
  ~PlantedFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // A link made by `owner` in the shared folder.
  void plant(const std::string& name, const fs::path& to, uid_t owner) const {
    fs::create_symlink(to, shared / name);
    if (lchown((shared / name).c_str(), owner, owner) != 0) throw std::runtime_error("cannot plant " + name);
  }
};

TEST(FileSafety, AnotherUsersLinkInASharedFolderIsNotFollowedOnTheWay) {
  SKIP_UNLESS_ROOT("plant another user's link and run the program as a second user");
  PlantedFolder folders;
  folders.plant("scuola", folders.own, stranger);
  folders.plant("mia", folders.own, nobody);  // the user's own link: followed
  TerminalRun run({.startIn = folders.own.string(), .user = std::pair{nobody, nogroup}});
  waitForFirstScreen(run);
  placeIta(run, 5);
  const std::string throughPlanted = (folders.shared / "scuola" / "CORSI.INP").string();

  // The link not followed is refused as the kernel refuses it.
  expectSaveRefused(run, throughPlanted, "permesso negato");
  EXPECT_EQ(readBytes(folders.own / "CORSI.INP"), folders.realBytes) << "the user's timetable was written over";
  expectLoadRefused(run, throughPlanted, "permesso negato");
  // Also as a folder further down the name, and after a "..".
  expectSaveRefused(run, (folders.shared / "scuola" / ".." / "mio" / "CORSI.INP").string(), "permesso negato");
  expectSaveRefused(run, (folders.shared / "scuola" / "." / "CORSI.INP").string(), "permesso negato");
  EXPECT_EQ(readBytes(folders.own / "CORSI.INP"), folders.realBytes);
  EXPECT_EQ(directoryListing(folders.own.string()), "CORSI.INP\n");

  save(run, (folders.shared / "mia" / "CORSI.INP").string());
  EXPECT_EQ(readBytes(folders.own / "CORSI.INP"), withIta({3, 5}));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// Working in the shared folder itself: a dump onto another user's link
// named orario1.txt is refused, and the recovery file is never written
// through a link of its name.
TEST(FileSafety, ADumpOrARecoveryNeverGoesThroughALinkPlantedUnderItsName) {
  SKIP_UNLESS_ROOT("plant another user's link and run the program as a second user");
  PlantedFolder folders;
  writeBytes(folders.shared / "CORSI.INP", threeCourses);
  folders.plant("orario1.txt", folders.own / "CORSI.INP", stranger);
  folders.plant("orario-recupero.INP", folders.own / "CORSI.INP", stranger);
  TerminalRun run({.startIn = folders.shared.string(), .user = std::pair{nobody, nogroup}});
  waitForFirstScreen(run);
  run.send("P");
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 2; }, 5s)) << "the dump went through the link";
  run.readUntilQuiet();
  placeIta(run, 2);

  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), 128 + SIGTERM);
  EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero-2.INP\n");
  EXPECT_EQ(readBytes(folders.shared / "orario-recupero-2.INP"), withIta({2}));
  EXPECT_EQ(readBytes(folders.own / "CORSI.INP"), folders.realBytes) << "the user's timetable was written over";
}

// The raw form of an access list (system.posix_acl_access): version 2,
// then tag, permissions and id for each entry.
std::string accessList(std::initializer_list<std::array<unsigned, 3>> entries) {
  std::string bytes;
  const auto add = [&](unsigned value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  add(2, 4);
  for (const auto& [tag, permissions, id] : entries) {
    add(tag, 2);
    add(permissions, 2);
    add(id, 4);
  }
  return bytes;
}

std::string attribute(const std::string& file, const char* name) {
  char value[256];
  const ssize_t size = getxattr(file.c_str(), name, value, sizeof value);
  return size < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(size));
}

// A colleague let in by an access list keeps the access after a save, as
// does any other attribute of the file. (A file this run has not read: a
// change to one it read would make the save ask first.)
TEST(FileSafety, ASaveKeepsTheFilesAccessListAndAttributes) {
  TerminalRun run;
  waitForFirstScreen(run);
  const std::string file = run.workDirectory() + "/condiviso.INP";
  writeBytes(file, threeCourses);
  // Owner rw, the colleague (user 2001) rw, group r, mask rw, others none.
  const std::string list = accessList({{0x01, 6, 0xFFFFFFFF}, {0x02, 6, stranger}, {0x04, 4, 0xFFFFFFFF},
                                       {0x10, 6, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}});
  if (setxattr(file.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0 ||
      setxattr(file.c_str(), "user.reparto", "lettere", 7, 0) != 0) {
    GTEST_SKIP() << "the file system keeps no access lists or attributes here: " << std::strerror(errno);
  }
  const mode_t mode = statOf(file).st_mode & 07777;
  const ino_t before = statOf(file).st_ino;
  placeIta(run, 1);

  save(run, "condiviso.INP");
  EXPECT_EQ(readBytes(file), withIta({1}));
  EXPECT_NE(statOf(file).st_ino, before) << "written in place: the attributes prove nothing";
  EXPECT_EQ(attribute(file, "system.posix_acl_access"), list);
  EXPECT_EQ(attribute(file, "user.reparto"), "lettere");
  EXPECT_EQ(statOf(file).st_mode & 07777, mode);
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// A folder whose default access list lets a colleague in gives that list to
// every new file made in it. A file that had no access list must not come
// out of a save with one (the new file that replaces it was made there).
TEST(FileSafety, AFileWithoutAnAccessListGetsNoneFromTheFoldersDefault) {
  TerminalRun run;
  waitForFirstScreen(run);
  const std::string folder = run.workDirectory() + "/condivisa";
  fs::create_directory(folder);
  const std::string file = folder + "/orario.INP";
  writeBytes(file, threeCourses);
  chmod(file.c_str(), 0640);
  ASSERT_EQ(attribute(file, "system.posix_acl_access"), "(none)");
  // Owner rwx, the colleague (user 2001) rwx, group r-x, mask rwx, others none.
  const std::string list = accessList({{0x01, 7, 0xFFFFFFFF}, {0x02, 7, stranger}, {0x04, 5, 0xFFFFFFFF},
                                       {0x10, 7, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}});
  if (setxattr(folder.c_str(), "system.posix_acl_default", list.data(), list.size(), 0) != 0) {
    GTEST_SKIP() << "the file system keeps no access lists here: " << std::strerror(errno);
  }
  const ino_t before = statOf(file).st_ino;
  placeIta(run, 1);

  save(run, "condivisa/orario.INP");
  EXPECT_EQ(readBytes(file), withIta({1}));
  EXPECT_NE(statOf(file).st_ino, before) << "written in place: the list proves nothing";
  EXPECT_EQ(attribute(file, "system.posix_acl_access"), "(none)") << "the colleague was let in";
  EXPECT_EQ(statOf(file).st_mode & 07777, 0640u);
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// An attribute the user may read but not set (root's security.*): no new
// file could carry it, so the file is written where it is and keeps it.
TEST(FileSafety, AFileWithAnAttributeThatCannotBeCopiedIsWrittenInPlace) {
  SKIP_UNLESS_ROOT("set an attribute the user may not set, and run the program as that user");
  TerminalRun run({.user = std::pair{nobody, nogroup}});
  waitForFirstScreen(run);
  const std::string file = run.workDirectory() + "/orario.INP";
  writeBytes(file, threeCourses);
  ASSERT_EQ(chown(file.c_str(), nobody, nogroup), 0);
  if (setxattr(file.c_str(), "security.orario", "tenuto", 6, 0) != 0) {
    GTEST_SKIP() << "no security attributes here: " << std::strerror(errno);
  }
  const ino_t before = statOf(file).st_ino;
  placeIta(run, 4);

  save(run, "orario.INP");
  EXPECT_EQ(readBytes(file), withIta({4}));
  EXPECT_EQ(statOf(file).st_ino, before);
  EXPECT_EQ(attribute(file, "security.orario"), "tenuto");
  EXPECT_TRUE(temporaryFiles(run.workDirectory()).empty());
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// Another program rewrites CORSI.INP after the start: same size, and its
// modification time put back, as `cp -p` or `touch -r` leave it. Whatever
// the name the save is given for that file, it asks.
TEST(FileSafety, AFileChangedSinceItWasReadIsKnownUnderAnyOfItsNames) {
  struct Spelling {
    const char* what;
    std::function<std::string(const TerminalRun&)> name;
  };
  const Spelling spellings[] = {
      {"as read", [](const TerminalRun&) { return std::string("CORSI.INP"); }},
      {"from here", [](const TerminalRun&) { return std::string("./CORSI.INP"); }},
      {"in full", [](const TerminalRun& run) { return run.workDirectory() + "/CORSI.INP"; }},
      {"through a link", [](const TerminalRun&) { return std::string("collegamento"); }},
  };
  for (const Spelling& spelling : spellings) {
    SCOPED_TRACE(spelling.what);
    TerminalRun run;
    waitForFirstScreen(run);
    const std::string file = run.workDirectory() + "/CORSI.INP";
    fs::create_symlink("CORSI.INP", run.workDirectory() + "/collegamento");
    const struct stat read = statOf(file);
    // Theirs: ING's hours 3 to 4, the same size, the same times.
    std::string theirs = threeCourses;
    theirs.replace(theirs.find("\"ING\",3,0,3"), 11, "\"ING\",3,0,4");
    std::this_thread::sleep_for(20ms);  // a change time of its own
    writeBytes(file, theirs);
    const timespec times[2] = {read.st_atim, read.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    ASSERT_EQ(statOf(file).st_size, read.st_size);
    placeIta(run, 2);

    pressButton(run, layout::saveButton.labelRow(), spelling.name(run));
    answer(run, overwriteQuestion, "n");
    expectNotSavedAfterChange(run);
    EXPECT_EQ(readBytes(file), theirs);
    pressButton(run, layout::saveButton.labelRow(), spelling.name(run));
    answer(run, overwriteQuestion, "s");
    answer(run, exitQuestion, "s");
    EXPECT_EQ(run.waitForExit(), 0);
    EXPECT_EQ(readBytes(file), withIta({2}));
  }
}

// Two programs started on the same CORSI.INP: the first to save writes it,
// the second is asked.
TEST(FileSafety, TheSecondOfTwoProgramsOnOneFileIsAskedBeforeItSaves) {
  TerminalRun first;
  waitForFirstScreen(first);
  TerminalRun second({.startIn = first.workDirectory()});
  waitForFirstScreen(second);
  const std::string file = first.workDirectory() + "/CORSI.INP";
  placeIta(first, 1);
  placeIta(second, 6);

  save(first, "CORSI.INP");
  EXPECT_EQ(readBytes(file), withIta({1}));
  pressButton(second, layout::saveButton.labelRow(), "CORSI.INP");
  answer(second, overwriteQuestion, "n");
  expectNotSavedAfterChange(second);
  EXPECT_EQ(readBytes(file), withIta({1})) << "the first program's save was written over";
  first.send("\033");
  EXPECT_EQ(first.waitForExit(), 0);
  second.send("\033");
  answer(second, "Modifiche non salvate: uscire (s/n) ? ", "s");
  EXPECT_EQ(second.waitForExit(), 0);
}

// At a save the program removes what killed saves left: files of its own
// temporary names, the user's, a minute old. Nothing else.
TEST(FileSafety, ASaveRemovesOnlyItsOwnOldLeftovers) {
  TerminalRun run;
  waitForFirstScreen(run);
  const std::string here = run.workDirectory() + "/";
  struct Planted {
    const char* name;
    int ageSeconds;
    bool removed;
  };
  const Planted planted[] = {
      {".orario-0badcafe.tmp", 120, true},     {".orario-00000001.tmp", 61, true},
      {".orario-12345678.tmp", 10, false},     // a save under way, perhaps
      {".orario-0badcafe.bak", 120, false},    {".orario-0BADCAFE.tmp", 120, false},
      {".orario-0badcaf.tmp", 120, false},     {"orario-0badcafe.tmp", 120, false},
      {".orario-0badcafe.tmp.1", 120, false},  {"orario-recupero.INP", 120, false},
  };
  for (const Planted& p : planted) {
    writeBytes(here + p.name, "una copia\r\n");
    ageFile(here + p.name, p.ageSeconds);
  }
  fs::create_directory(here + ".orario-deadbeef.tmp");  // a folder of that name
  ageFile(here + ".orario-deadbeef.tmp", 120);
  const bool asRoot = geteuid() == 0;
  if (asRoot) {
    writeBytes(here + ".orario-abcdef01.tmp", "di un altro\r\n");
    ASSERT_EQ(chown((here + ".orario-abcdef01.tmp").c_str(), stranger, stranger), 0);
    ageFile(here + ".orario-abcdef01.tmp", 120);
  }
  placeIta(run, 1);

  save(run, "CORSI.INP");
  for (const Planted& p : planted) EXPECT_EQ(fs::exists(here + p.name), !p.removed) << p.name;
  EXPECT_TRUE(fs::is_directory(here + ".orario-deadbeef.tmp"));
  if (asRoot) {
    EXPECT_TRUE(fs::exists(here + ".orario-abcdef01.tmp")) << "another user's file was removed";
  }
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

const std::vector<std::pair<std::string, std::string>> flushFaults(const char* fault, const char* count) {
  return {{"LD_PRELOAD", ORARIO_FLUSH_FAULTS}, {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}, {fault, count}};
}

// A flush cut short by a signal is done again, not taken for a failed save.
TEST(FileSafety, AFlushCutShortBySignalsIsDoneAgain) {
  TerminalRun run({.environment = flushFaults("ORARIO_FLUSH_INTERRUPTED", "3")});
  waitForFirstScreen(run);
  placeIta(run, 2);
  save(run, "nuovo.INP");
  EXPECT_EQ(run.bells(), 0);
  EXPECT_EQ(readBytes(run.workDirectory() + "/nuovo.INP"), withIta({2}));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// A save whose file was written but whose flush then failed says it
// failed; the file is this run's own all the same, and the next save onto
// it does not ask whether to write over someone else's changes.
TEST(FileSafety, AfterASaveThatFailedOnceWrittenTheNextSaveDoesNotAsk) {
  // In place (two names), each save flushes the copy, then the file: the
  // first save goes through, the second fails at the file's flush.
  TerminalRun run({.environment = flushFaults("ORARIO_FLUSH_FAILS", "4")});
  waitForFirstScreen(run);
  const std::string here = run.workDirectory();
  writeBytes(here + "/orario.INP", threeCourses);
  fs::create_hard_link(here + "/orario.INP", here + "/copia.INP");
  placeIta(run, 4);
  save(run, "orario.INP");
  placeIta(run, 5);

  expectSaveRefused(run, "orario.INP", "errore del disco");  // the flush's EIO
  EXPECT_EQ(readBytes(here + "/orario.INP"), withIta({4, 5}));
  placeIta(run, 6);
  save(run, "orario.INP");
  EXPECT_EQ(run.output().find("File cambiato"), std::string::npos);
  EXPECT_EQ(readBytes(here + "/orario.INP"), withIta({4, 5, 6}));
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// The recovery file takes the permission bits of the file last read or
// written: a timetable only its owner may read gives a recovery file only
// the owner may read.
TEST(FileSafety, TheRecoveryFileIsNoMoreOpenThanTheFileLastReadOrWritten) {
  struct Case {
    const char* what;
    mode_t courseFileMode;
    std::function<void(TerminalRun&)> then;
    mode_t recoveryMode;
  };
  const Case cases[] = {
      {"the course file, its owner's alone", 0600, [](TerminalRun&) {}, 0600},
      {"the course file, read by its group", 0640, [](TerminalRun&) {}, 0640},
      {"a file loaded after it",
       0644,
       [](TerminalRun& run) {
         writeBytes(run.workDirectory() + "/privato.INP", threeCourses);
         chmod((run.workDirectory() + "/privato.INP").c_str(), 0600);
         pressButton(run, layout::loadButton.labelRow(), "privato.INP");
         waitForIdleDialogue(run);
       },
       0600},
      {"a file saved after it",
       0600,
       [](TerminalRun& run) {
         writeBytes(run.workDirectory() + "/altro.INP", "un altro orario\r\n");
         chmod((run.workDirectory() + "/altro.INP").c_str(), 0640);
         save(run, "altro.INP");
       },
       0640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalRun run;
    chmod((run.workDirectory() + "/CORSI.INP").c_str(), c.courseFileMode);
    waitForFirstScreen(run);
    c.then(run);
    placeIta(run, 3);
    run.signal(SIGHUP);
    EXPECT_EQ(run.waitForExit(), 128 + SIGHUP);
    EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
    EXPECT_EQ(statOf(run.workDirectory() + "/orario-recupero.INP").st_mode & 07777, c.recoveryMode);
  }
}

// The recovery file is no more open than the umask lets a new file be:
// under 077, 0600 whatever the file it stands in for.
TEST(FileSafety, TheRecoveryFileHonoursTheUmask) {
  const mode_t before = umask(077);
  TerminalRun run;
  umask(before);
  chmod((run.workDirectory() + "/CORSI.INP").c_str(), 0644);
  waitForFirstScreen(run);
  placeIta(run, 3);
  run.signal(SIGHUP);
  EXPECT_EQ(run.waitForExit(), 128 + SIGHUP);
  EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
  EXPECT_EQ(statOf(run.workDirectory() + "/orario-recupero.INP").st_mode & 07777, 0600u);
}

// A file whose set-group-ID bit is on (a shared folder's convention) keeps
// it, by rename and in place alike.
TEST(FileSafety, ASaveKeepsTheSetGroupIdBit) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "by rename");
    TerminalRun run;
    waitForFirstScreen(run);
    const std::string file = run.workDirectory() + "/orario.INP";
    writeBytes(file, threeCourses);
    ASSERT_EQ(chmod(file.c_str(), 02664), 0);
    ASSERT_EQ(statOf(file).st_mode & 07777, 02664u);
    if (inPlace) fs::create_hard_link(file, run.workDirectory() + "/copia.INP");
    placeIta(run, 2);
    save(run, "orario.INP");
    EXPECT_EQ(readBytes(file), withIta({2}));
    EXPECT_EQ(statOf(file).st_mode & 07777, 02664u);
    run.send("\033");
    EXPECT_EQ(run.waitForExit(), 0);
  }
}

// Two names of one file are one file: a save through one, then through the
// other, then through the first again asks nothing.
TEST(FileSafety, SavingThroughEitherNameOfOneFileAsksNothing) {
  TerminalRun run;
  const std::string here = run.workDirectory();
  fs::create_hard_link(here + "/CORSI.INP", here + "/copia.INP");
  waitForFirstScreen(run);
  for (const int day : {1, 2, 3}) {
    placeIta(run, day);
    save(run, day == 2 ? "copia.INP" : "CORSI.INP");
  }
  EXPECT_EQ(run.output().find("File cambiato"), std::string::npos);
  EXPECT_EQ(readBytes(here + "/copia.INP"), withIta({1, 2, 3}));
  EXPECT_EQ(statOf(here + "/CORSI.INP").st_ino, statOf(here + "/copia.INP").st_ino);
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// Links on the way of a name: one to "/" goes on from the root; a chain of
// 40 links is followed to its end, one of 41 is refused as a loop is.
TEST(FileSafety, LinksOnTheWayAreFollowedAsTheSystemFollowsThem) {
  TerminalRun run;
  waitForFirstScreen(run);
  const std::string here = run.workDirectory();
  fs::create_directory_symlink("/", here + "/radice");
  const std::string throughRoot = "radice" + here + "/dalla-radice.INP";
  save(run, throughRoot);
  EXPECT_EQ(readBytes(here + "/dalla-radice.INP"), withIta({}));
  writeBytes(here + "/fine.INP", withIta({4}));
  // catena41 -> catena40 -> ... -> catena1 -> fine.INP
  fs::create_symlink("fine.INP", here + "/catena1");
  for (int i = 2; i <= 41; ++i) {
    fs::create_symlink("catena" + std::to_string(i - 1), here + "/catena" + std::to_string(i));
  }
  expectSaveRefused(run, "catena41", "troppi collegamenti");
  EXPECT_EQ(readBytes(here + "/fine.INP"), withIta({4}));
  pressButton(run, layout::loadButton.labelRow(), "catena40");
  waitForIdleDialogue(run);
  EXPECT_EQ(run.bells(), 2);  // the refusal's alone
  EXPECT_EQ(run.text(cellPosition(parseTimetable(threeCourses, "x"), Section::A, Slot{int16(1), 1, int16(1)}).row, cellColumn(Section::A, 4), 3), "ITA");
  placeIta(run, 5);
  save(run, "catena40");
  EXPECT_EQ(readBytes(here + "/fine.INP"), withIta({4, 5}));
  EXPECT_TRUE(fs::is_symlink(here + "/catena1"));
  pressButton(run, layout::loadButton.labelRow(), throughRoot);
  waitForIdleDialogue(run);
  EXPECT_EQ(run.bells(), 2);
  EXPECT_EQ(run.text(cellPosition(parseTimetable(threeCourses, "x"), Section::A, Slot{int16(1), 1, int16(1)}).row, cellColumn(Section::A, 5), 3), "   ");
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// A pipe at a name is refused without ever being opened: with the test
// holding it open both ways, an open by the program would neither wait nor
// fail, and the kernel would tell the watch below of it.
TEST(FileSafety, APipeAtANameIsNeverOpened) {
  TerminalRun run;
  waitForFirstScreen(run);
  const std::string pipe = run.workDirectory() + "/tubo.INP";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  const Descriptor held(open(pipe.c_str(), O_RDWR | O_NONBLOCK));
  ASSERT_TRUE(held);
  const Descriptor watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  ASSERT_TRUE(watch);
  ASSERT_GE(inotify_add_watch(watch.get(), pipe.c_str(), IN_OPEN), 0);
  expectLoadRefused(run, "tubo.INP", "non \u00e8 un file normale");
  expectSaveRefused(run, "tubo.INP", "non \u00e8 un file normale");
  char events[4096];
  EXPECT_EQ(read(watch.get(), events, sizeof events), -1) << "the program opened the pipe";
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

// The reader takes a file of up to 1 MiB: a good timetable padded with
// blank lines past its last cell to exactly 1 MiB loads, at the start and
// by "Leggi File"; one byte more is refused as too large to hold.
std::string paddedTo(std::size_t size) {
  std::string bytes = withIta({1});
  while (bytes.size() + 82 <= size) bytes += std::string(80, ' ') + "\r\n";
  bytes += std::string(size - bytes.size(), ' ');
  return bytes;
}

TEST(FileSafety, TheReaderTakesExactlyOneMebibyte) {
  constexpr std::size_t mebibyte = 1 << 20;
  {
    TerminalRun run({.courseFile = paddedTo(mebibyte)});
    waitForFirstScreen(run);
    writeBytes(run.workDirectory() + "/giusto.INP", paddedTo(mebibyte));
    writeBytes(run.workDirectory() + "/troppo.INP", paddedTo(mebibyte + 1));
    ASSERT_EQ(fs::file_size(run.workDirectory() + "/giusto.INP"), mebibyte);
    expectLoadRefused(run, "troppo.INP", "file troppo grande");
    pressButton(run, layout::loadButton.labelRow(), "giusto.INP");
    waitForIdleDialogue(run);
    EXPECT_EQ(run.bells(), 2);
    // Read back from the screen: ITA's hours left after the one placed.
    EXPECT_EQ(std::atoi(run.text(layout::courseRow(1), layout::courseCountColumn, 2).c_str()), 5);
    run.send("\033");
    EXPECT_EQ(run.waitForExit(), 0);
  }
  TerminalRun run({.courseFile = paddedTo(mebibyte + 1)});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Hit any key to return to system"); })) << run.output();
  run.send("x");
  EXPECT_EQ(run.waitForExit(), 1);
  EXPECT_EQ(run.standardError(),
            "Out of memory in readTimetableFile (CORSI.INP)\n"
            "CORSI.INP: file troppo grande per un orario (pi\u00f9 di 1 MiB)\n");
}

}  // namespace
}  // namespace orario::e2e
