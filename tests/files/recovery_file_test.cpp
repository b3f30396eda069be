// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file: always a new file, the first free name, the whole
// timetable or nothing.
#include "files/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/failure.h"
#include "file_test_support.h"
#include "files/directory_handle.h"
#include "files/timetable_file.h"
#include "test_support.h"

namespace orario {
namespace {

namespace fs = std::filesystem;
using testing::directoryListing;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;

// The second lesson is in the very last cell (year 2, day 6, hour 3 of two years of three hours),
// so a file that loads back equal must hold the cells to their end, not just the course list.
TimetableModel unsavedTimetable() {
  TimetableModel model = testing::makeModel(2, 3, {{"ITA", 1, 2, 4, 14}, {"MAT", 2, 0, 3, 11}});
  placeLesson(model, 1, Slot{1, 3, 2});
  placeLesson(model, 2, Slot{2, 6, 3});
  return model;
}

// Why a write failed: the report as for any failure, the name, and the
// errno's Italian words.
std::string failureOf(int directory, const TimetableModel& model) {
  // A write that succeeds comes back as "written to ...", which equals no expected report, so a
  // test that waits for a failure cannot pass on a success.
  try {
    return "written to " + writeRecoveryFile(directory, model);
  } catch (const RecoveryFileFailure& failure) {
    return failure.what() + (" | " + failure.fileName() + " | ") + std::string(errorReasonText(failure.error()));
  }
}

TEST(RecoveryFile, TakesTheFirstNameNotInUseAndTouchesNoOther) {
  ScratchDirectory dir;
  writeBytes("orario-recupero.INP", "a recovery of an earlier run");
  // A check that follows links would find nothing here and take the name for free, and creating
  // through the link would make altrove.INP. The name has to count as in use, which leaves number
  // 3.
  fs::create_symlink("altrove.INP", "orario-recupero-2.INP");  // points nowhere
  const TimetableModel model = unsavedTimetable();

  EXPECT_EQ(writeRecoveryFile(AT_FDCWD, model), "orario-recupero-3.INP");

  EXPECT_EQ(loadTimetableFile("orario-recupero-3.INP"), model);
  EXPECT_EQ(readBytes("orario-recupero.INP"), "a recovery of an earlier run");
  EXPECT_FALSE(fs::exists("altrove.INP")) << "a link was followed to make a file";
  EXPECT_EQ(directoryListing(), "orario-recupero-2.INP\norario-recupero-3.INP\norario-recupero.INP\n");
}

TEST(RecoveryFile, AWriteThatCannotBeDoneSaysWhyAndLeavesNothing) {
  ScratchDirectory dir;
  const TimetableModel model = unsavedTimetable();

  // The handle is taken before the folder is removed, so it still refers to a folder that can hold
  // no new file. This fails for root as well, which a folder without write permission would not.
  fs::create_directory("cancellata");
  fs::current_path("cancellata");
  const DirectoryHandle gone = DirectoryHandle::current();
  fs::current_path("..");
  fs::remove("cancellata");
  EXPECT_EQ(failureOf(gone.fd(), model),
            "Path/File access error in writeRecoveryFile (orario-recupero.INP) | orario-recupero.INP | cartella non trovata");

  // The 72 cell lines alone are longer than 100 bytes, so the write breaks off after the file has
  // been made, and that file must be removed again.
  const std::string full = testing::runWithFileSizeLimit(100, [&] { return failureOf(AT_FDCWD, model); });
  EXPECT_EQ(full, "Disk full in writeRecoveryFile (orario-recupero.INP) | orario-recupero.INP | file troppo grande");
  EXPECT_EQ(directoryListing(), "") << "a cut-short file was left";

  // Empty files use up their names too. With all 999 taken the search ends, and the report gives
  // the last name tried.
  for (int number = 1; number <= 999; ++number) writeBytes(recoveryFileName(number), "");
  EXPECT_EQ(failureOf(AT_FDCWD, model),
            "File already exists in writeRecoveryFile (orario-recupero-999.INP) | orario-recupero-999.INP | il file esiste già");
  EXPECT_FALSE(fs::exists("orario-recupero-1000.INP"));
  EXPECT_EQ(readBytes("orario-recupero.INP"), "");
}

// No more open than the file it stands in for; with none, the owner's alone.
// The group may read only a file of the group the original had.
TEST(RecoveryFile, TakesThePermissionsOfTheFileItStandsInFor) {
  struct Case {
    const char* what;
    StandInPermissions permissions;
    mode_t expected;
  };
  const gid_t ownGroup = getegid();
  const gid_t otherGroup = ownGroup + 1;  // not the user's, unless root
  const bool root = geteuid() == 0;
  // In the last case only root can give the new file to the other group. For anyone else the
  // group's read bit must go, or 0640 would let the user's own group read it.
  const Case cases[] = {
      {"no file read or written", {}, 0600},
      {"a file of its owner alone", {0600, ownGroup}, 0600},
      {"a file its group may read", {0640, ownGroup}, 0640},
      {"set-id bits are not taken", {04755, ownGroup}, 0755},
      {"a file of another group", {0640, otherGroup}, root ? 0640u : 0600u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    // A fixed umask keeps the result independent of who runs the test; 022 takes nothing from 0640
    // or 0755. It holds for the whole process, so it is put back before the checks.
    const mode_t before = umask(022);
    const std::string name = writeRecoveryFile(AT_FDCWD, unsavedTimetable(), c.permissions);
    umask(before);
    struct stat info {};
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    // The mask drops the file type but keeps the set-id bits, so a 04755 carried over would show.
    EXPECT_EQ(info.st_mode & 07777, c.expected);
    if (root && c.permissions.group) {
      EXPECT_EQ(info.st_gid, *c.permissions.group);
    }
  }
}

}  // namespace
}  // namespace orario
