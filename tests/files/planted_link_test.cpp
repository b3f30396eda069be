// SPDX-License-Identifier: GPL-3.0-or-later
// A link planted in a folder that everybody may write into must not make a
// save write another user's file: only a link that the user or the
// folder's owner made is followed there, whatever the kernel is set to do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/failure.h"
#include "file_test_support.h"
#include "files/file_replacement.h"

namespace orario {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;

constexpr uid_t stranger = 2001;
constexpr uid_t folderOwner = 2003;
const testing::UserIdentity nobody{65534, 65534, {}};

const std::string oldContent = "il file della vittima\r\n";
const std::string newContent = "la copia dello schermo\r\n";

struct LinkCase {
  const char* what;
  mode_t folderMode;
  uid_t folderOwner;
  uid_t linkOwner;
  const char* failure;  // "" when the link is followed
};

const LinkCase linkCases[] = {
    {"a stranger's link in a sticky folder open to all", 01777, 0, stranger, "Permission denied"},
    {"the user's own link there", 01777, 0, nobody.user, ""},
    {"the folder owner's link there", 01777, folderOwner, folderOwner, ""},
    {"a stranger's link in a folder open to all, not sticky", 0777, 0, stranger, ""},
    {"a stranger's link in a sticky folder of a group", 01775, 0, stranger, ""},
};

TEST(PlantedLink, InASharedStickyFolderOnlyTheUsersOrTheOwnersLinkIsFollowed) {
  if (!testing::canActAsOtherUsers()) GTEST_SKIP() << testing::needsRoot;
  for (const LinkCase& c : linkCases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    // The user's own file, which the link points to.
    writeBytes("vittima.dat", oldContent);
    ASSERT_EQ(chown("vittima.dat", nobody.user, nobody.group), 0);
    fs::create_directory("condivisa");
    ASSERT_EQ(chown("condivisa", c.folderOwner, 0), 0);
    ASSERT_EQ(chmod("condivisa", c.folderMode), 0);
    fs::create_symlink(dir.path() / "vittima.dat", "condivisa/orario1.txt");
    ASSERT_EQ(lchown("condivisa/orario1.txt", c.linkOwner, 0), 0);

    const std::string result = testing::runAs(nobody, [] {
      try {
        replaceFile("condivisa/orario1.txt", newContent, "test");
        return std::string();
      } catch (const Failure& failure) {
        return failure.text();
      }
    });
    if (result == testing::cannotSwitchUser) GTEST_SKIP() << "only root can plant another user's link";

    EXPECT_EQ(result, c.failure);
    EXPECT_EQ(readBytes("vittima.dat"), *c.failure ? oldContent : newContent);
    EXPECT_TRUE(fs::is_symlink("condivisa/orario1.txt"));
    EXPECT_EQ(testing::directoryListing("condivisa"), "orario1.txt\n");
  }
}

}  // namespace
}  // namespace orario
