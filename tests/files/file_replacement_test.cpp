// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_replacement.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>

#include "base/failure.h"
#include "file_test_support.h"

namespace orario {
namespace {

namespace fs = std::filesystem;
using testing::directoryListing;
using testing::readBytes;
using testing::replacementFailure;
using testing::ScratchDirectory;
using testing::writeBytes;

mode_t modeOf(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

const std::string oldContent = "8\r\n5\r\nvecchio orario, da non perdere\r\n";
const std::string newContent = "nuovo\r\n";

TEST(FileReplacement, CreatesANewFileWithThePermissionsOfAPlainCreate) {
  ScratchDirectory dir;
  const mode_t before = umask(022);
  const std::string failure = replacementFailure("nuovo.dat", newContent);
  umask(before);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(readBytes("nuovo.dat"), newContent);
  EXPECT_EQ(modeOf("nuovo.dat"), 0644u);
  EXPECT_EQ(directoryListing(), "nuovo.dat\n");
}

TEST(FileReplacement, ReplacesTheWholeContentAndKeepsThePermissions) {
  ScratchDirectory dir;
  writeBytes("orario.dat", oldContent);
  chmod("orario.dat", 0640);
  EXPECT_EQ(replacementFailure("orario.dat", newContent), "");
  EXPECT_EQ(readBytes("orario.dat"), newContent);  // shorter than the old: no tail left
  EXPECT_EQ(modeOf("orario.dat"), 0640u);
  EXPECT_EQ(directoryListing(), "orario.dat\n");
}

TEST(FileReplacement, ReplacesWhatASymbolicLinkPointsToAndKeepsTheLink) {
  ScratchDirectory dir;
  fs::create_directory("dati");
  writeBytes("dati/vero.dat", oldContent);
  fs::create_symlink("vero.dat", "dati/collegamento");  // relative to the link's own directory
  fs::create_symlink("dati/collegamento", "catena");    // a link to a link
  fs::create_symlink("mancante.dat", "pendente");       // its file does not exist yet

  EXPECT_EQ(replacementFailure("catena", newContent), "");
  EXPECT_TRUE(fs::is_symlink("catena"));
  EXPECT_TRUE(fs::is_symlink("dati/collegamento"));
  EXPECT_EQ(readBytes("dati/vero.dat"), newContent);
  EXPECT_EQ(directoryListing("dati"), "collegamento\nvero.dat\n");

  EXPECT_EQ(replacementFailure("pendente", newContent), "");
  EXPECT_TRUE(fs::is_symlink("pendente"));
  EXPECT_EQ(readBytes("mancante.dat"), newContent);
}

TEST(FileReplacement, RefusesAtTheOpenWhatCannotBeCreated) {
  ScratchDirectory dir;
  fs::create_directory("cartella");
  writeBytes("file", oldContent);
  fs::create_symlink("cartella", "alla-cartella");
  const std::string withNul("file\0x", 6);
  for (const std::string& name :
       {std::string(""), std::string("cartella"), std::string("cartella/"), std::string("alla-cartella"),
        std::string("manca/orario.dat"), std::string("file/orario.dat"), withNul}) {
    EXPECT_EQ(replacementFailure(name, newContent), "Path/File access error") << '"' << name << '"';
  }
  EXPECT_EQ(readBytes("file"), oldContent);
  EXPECT_EQ(directoryListing(), "alla-cartella\ncartella\nfile\n");
  EXPECT_EQ(directoryListing("cartella"), "");
}

// A user who may not write the file, or not make a new file in a
// directory, is refused at the open, and the old file stays as it was. As
// root nothing is refused, so the child runs as an unprivileged user.
TEST(FileReplacement, RefusesWhatTheUserMayNotWrite) {
  ScratchDirectory dir;
  writeBytes("sola-lettura.dat", oldContent);
  chmod("sola-lettura.dat", 0444);
  fs::create_directory("chiusa");
  chmod("chiusa", 0555);

  for (const char* name : {"sola-lettura.dat", "chiusa/nuovo.dat"}) {
    const std::string result = testing::runUnprivileged([&] { return replacementFailure(name, newContent); });
    if (result == testing::cannotDropPrivileges) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(result, "Permission denied") << name;
  }
  EXPECT_EQ(readBytes("sola-lettura.dat"), oldContent);
  EXPECT_EQ(modeOf("sola-lettura.dat"), 0444u);
  EXPECT_EQ(directoryListing("chiusa"), "");
}

TEST(FileReplacement, AWriteThatFailsLeavesTheOldFileAndNoTemporary) {
  ScratchDirectory dir;
  writeBytes("orario.dat", oldContent);
  const std::string large(4096, 'x');
  const std::string result =
      testing::runWithFileSizeLimit(1024, [&] { return replacementFailure("orario.dat", large); });
  EXPECT_EQ(result, "Disk full");
  EXPECT_EQ(readBytes("orario.dat"), oldContent);
  EXPECT_EQ(directoryListing(), "orario.dat\n");
}

// Only a regular file is written. Anything else is refused before a byte
// goes to it, and without waiting: a pipe whose reader has stopped reading
// would hold the program for ever.
TEST(FileReplacement, RefusesWhatIsNoRegularFileWithoutWaiting) {
  ScratchDirectory dir;
  ASSERT_EQ(mkfifo("tubo", 0666), 0);
  ASSERT_EQ(mkfifo("tubo-letto", 0666), 0);
  // A reader that holds the pipe open and never reads.
  const int reader = open("tubo-letto", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "presa");
  ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink("/dev/null", "nulla");
  fs::create_symlink("tubo-letto", "al-tubo");

  for (const char* name : {"tubo", "tubo-letto", "al-tubo", "presa", "nulla", "/dev/null", "/dev/full"}) {
    EXPECT_EQ(replacementFailure(name, newContent), "Path/File access error") << name;
  }
  char byte = 0;
  EXPECT_EQ(read(reader, &byte, 1), 0) << "something was written into the pipe";
  close(reader);
  close(socket);
  EXPECT_TRUE(fs::is_fifo("tubo-letto"));
  EXPECT_TRUE(fs::is_symlink("nulla"));
  EXPECT_EQ(directoryListing(), "al-tubo\nnulla\npresa\ntubo\ntubo-letto\n");
}

}  // namespace
}  // namespace orario
