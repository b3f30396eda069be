// SPDX-License-Identifier: GPL-3.0-or-later
// Where a typed name leads once its links are followed one part at a time:
// the folder that holds its last part, and that part's name in it.
#include "files/name_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "file_test_support.h"

namespace orario {
namespace {

namespace fs = std::filesystem;

// On an error case folder and base are null, and the loop must go on to the next case before it
// reads them.
struct WalkCase {
  std::string name;
  int error;           // 0 when it leads somewhere
  const char* folder;  // relative to the scratch folder
  const char* base;
  // True only where the last part is itself a link: "collegamento" sets it,
  // "alla-cartella/vero.dat" does not, though its folder is reached through one.
  bool throughLink;
};

TEST(NameWalk, FollowsEveryLinkOnTheWayAndStopsAtTheLastPart) {
  testing::ScratchDirectory dir;
  fs::create_directory("dati");
  testing::writeBytes("dati/vero.dat", "x");
  fs::create_symlink("dati/vero.dat", "collegamento");
  fs::create_symlink("collegamento", "catena");
  fs::create_symlink("dati", "alla-cartella");
  fs::create_symlink(dir.path() / "dati", "assoluto");
  // A link to itself never ends, so "giro" and "giro/x" both expect ELOOP.
  fs::create_symlink("giro", "giro");
  // The slash is in the link's target, not in the typed name, and must still count: "con-barra"
  // expects EISDIR, as "dati/" does.
  fs::create_symlink("dati/", "con-barra");
  const std::string full = (dir.path() / "dati" / "vero.dat").string();

  // A missing last part is no error ("nuovo.dat"), a missing folder is ("manca/vero.dat"). The
  // name with a NUL expects ENOENT: cut at the NUL it would be "dati", a folder, and give EISDIR.
  const WalkCase cases[] = {
      {"dati/vero.dat", 0, "dati", "vero.dat", false},
      {"./dati//vero.dat", 0, "dati", "vero.dat", false},
      {"dati/../dati/vero.dat", 0, "dati", "vero.dat", false},
      {full, 0, "dati", "vero.dat", false},
      {"collegamento", 0, "dati", "vero.dat", true},
      {"catena", 0, "dati", "vero.dat", true},
      {"alla-cartella/vero.dat", 0, "dati", "vero.dat", false},
      {"assoluto/nuovo.dat", 0, "dati", "nuovo.dat", false},
      {"alla-cartella/../dati/vero.dat", 0, "dati", "vero.dat", false},
      {"nuovo.dat", 0, ".", "nuovo.dat", false},
      {"", ENOENT, nullptr, nullptr, false},
      {std::string("dati\0x", 6), ENOENT, nullptr, nullptr, false},
      {"manca/vero.dat", ENOENT, nullptr, nullptr, false},
      {"dati/vero.dat/x", ENOTDIR, nullptr, nullptr, false},
      {"dati/", EISDIR, nullptr, nullptr, false},
      {"dati/..", EISDIR, nullptr, nullptr, false},
      {".", EISDIR, nullptr, nullptr, false},
      {"/", EISDIR, nullptr, nullptr, false},
      {"con-barra", EISDIR, nullptr, nullptr, false},
      {"giro", ELOOP, nullptr, nullptr, false},
      {"giro/x", ELOOP, nullptr, nullptr, false},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE('"' + c.name + '"');
    ReachedName reached;
    const int error = walkName(c.name, reached);
    EXPECT_EQ(error, c.error) << std::strerror(error);
    // A wrong error code is already recorded above; going on would hand stat a null folder or use
    // a result that was not reached.
    if (error != 0 || c.error != 0) continue;
    struct stat got {};
    struct stat want {};
    ASSERT_EQ(fstat(reached.folder.get(), &got), 0);
    ASSERT_EQ(stat(c.folder, &want), 0);
    // The folder comes back as an open descriptor, not a path, so inode numbers are compared;
    // "dati", "./dati/" and the absolute path all match this way.
    EXPECT_EQ(got.st_ino, want.st_ino) << "another folder";
    EXPECT_EQ(reached.base, c.base);
    EXPECT_EQ(reached.throughLink, c.throughLink);
  }
}

}  // namespace
}  // namespace orario
