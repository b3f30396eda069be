// SPDX-License-Identifier: GPL-3.0-or-later
// A write in place and its journal on the real program: the journal is
// whole before the file is touched, the next read of the file (at the
// start, by "Leggi File", by --csv and --html) puts it back and says so,
// and a save that completes leaves none. Faults come from shims put under
// the program: a flush that stops it, writes that fail, renames refused.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/file_test_support.h"
#include "dialogue.h"
#include "file_steps.h"
#include "process_run.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

namespace fs = std::filesystem;
using testing::directoryListing;
using testing::oldContentCopies;
using testing::readBytes;
using testing::writeBytes;

const std::string rolledBack = "Salvataggio interrotto: ripristinato l'orario di prima";
const std::vector<std::pair<std::string, std::string>> underShim = {
    {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}};

std::vector<std::pair<std::string, std::string>> shim(const char* library,
                                                      std::vector<std::pair<std::string, std::string>> settings) {
  settings.emplace_back("LD_PRELOAD", library);
  settings.insert(settings.end(), underShim.begin(), underShim.end());
  return settings;
}

bool stopped(const TerminalRun& run) {
  std::ifstream status("/proc/" + std::to_string(run.pid()) + "/stat");
  std::string pid, command, state;
  status >> pid >> command >> state;
  return state == "T";
}

ino_t inodeOf(const std::string& name) { return statOf(name).st_ino; }

// ITA placed on Wednesday and the save of `name` (a file of two names, so
// written in place) stopped right after the `flush`-th flush of a file,
// then killed there.
void killSaveAfterFlush(const std::string& folder, const std::string& name, int flush) {
  TerminalRun run({.startIn = folder, .environment = shim(ORARIO_FLUSH_FAULTS, {{"ORARIO_FLUSH_STOPS", std::to_string(flush)}})});
  waitForFirstScreen(run);
  placeIta(run, 3);
  pressButton(run, layout::saveButton.labelRow(), name);
  // Another timetable than the one read at the start: the save is let go on.
  const auto asks = [&] { return run.rowText(layout::dialogueRow).find(replaceQuestionTail) != std::string::npos; };
  ASSERT_TRUE(run.waitUntil([&] { return stopped(run) || asks(); }, 5s)) << run.rowText(layout::dialogueRow);
  if (asks()) run.send("s\r");
  ASSERT_TRUE(run.waitUntil([&] { return stopped(run); }, 5s)) << "the program never flushed a file";
  run.signal(SIGKILL);
  EXPECT_EQ(run.waitForExit(), -SIGKILL);
}

// The first flush is the journal's, still under a temporary name; the
// second the file's, once written, with the journal named beside it. Killed
// after the first, nothing was touched and no journal stands; after the
// second the file holds the new timetable, the journal the old, and the
// next start puts the old back into the file (its second name shows it too)
// and says so on row 25.
TEST(Journal, AWriteInPlaceKilledMidwayIsPutBackAtTheNextStart) {
  struct Case {
    int flush;
    bool journalNamed;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE("killed after flush " + std::to_string(c.flush));
    testing::ScratchDirectory scratch;
    const std::string here = scratch.path().string();
    writeBytes(here + "/CORSI.INP", threeCourses);
    fs::create_hard_link(here + "/CORSI.INP", here + "/copia.INP");
    killSaveAfterFlush(here, "CORSI.INP", c.flush);
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<fs::path> journals = oldContentCopies(here);
    if (c.journalNamed) {
      ASSERT_EQ(journals.size(), 1u) << directoryListing(here);
      EXPECT_EQ(readBytes(journals[0]), threeCourses);
      EXPECT_EQ(readBytes(here + "/CORSI.INP"), withIta({3}));
      EXPECT_EQ(testing::temporaryFiles(here), std::vector<fs::path>{});
    } else {
      EXPECT_EQ(journals, std::vector<fs::path>{}) << "a journal named before it was whole on disk";
      EXPECT_EQ(readBytes(here + "/CORSI.INP"), threeCourses);
    }

    TerminalRun next({.startIn = here});
    waitForFirstScreen(next);
    if (c.journalNamed) {
      EXPECT_TRUE(next.waitUntil([&] { return rowSays(next, rolledBack); })) << next.rowText(layout::dialogueRow);
    } else {
      EXPECT_EQ(next.rowText(layout::dialogueRow).find("Salvataggio"), std::string::npos);
    }
    EXPECT_EQ(readBytes(here + "/CORSI.INP"), threeCourses);
    EXPECT_EQ(readBytes(here + "/copia.INP"), threeCourses) << "no longer one file of two names";
    EXPECT_EQ(oldContentCopies(here), std::vector<fs::path>{});
    // The notice goes at the next key; a save then completes and leaves none.
    next.send("x");
    EXPECT_TRUE(next.waitUntil([&] { return !rowSays(next, rolledBack); }));
    placeIta(next, 4);
    save(next, "CORSI.INP");
    EXPECT_EQ(readBytes(here + "/copia.INP"), withIta({4}));
    EXPECT_EQ(oldContentCopies(here), std::vector<fs::path>{});
    next.send("\033");
    EXPECT_EQ(next.waitForExit(), 0);
  }
}

// Every reader of a timetable file puts a journal back first: "Leggi File"
// says so on row 25, the exports in one line on standard error.
TEST(Journal, LeggiFileAndTheExportsPutAJournalBack) {
  struct Case {
    const char* reader;
    std::vector<std::string> arguments;  // none: "Leggi File"
  };
  const Case cases[] = {{"Leggi File", {}}, {"--csv", {"--csv", "orario.INP"}}, {"--html", {"--html", "orario.INP"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    testing::ScratchDirectory scratch;
    const std::string here = scratch.path().string();
    writeBytes(here + "/CORSI.INP", threeCourses);
    writeBytes(here + "/orario.INP", threeCourses);
    fs::create_hard_link(here + "/orario.INP", here + "/copia.INP");
    killSaveAfterFlush(here, "orario.INP", 2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(oldContentCopies(here).size(), 1u);
    ASSERT_EQ(readBytes(here + "/orario.INP"), withIta({3}));

    if (c.arguments.empty()) {
      TerminalRun run({.startIn = here});
      waitForFirstScreen(run);
      EXPECT_EQ(run.rowText(layout::dialogueRow).find("Salvataggio"), std::string::npos) << "CORSI.INP had no journal";
      pressButton(run, layout::loadButton.labelRow(), "orario.INP");
      EXPECT_TRUE(run.waitUntil([&] { return rowSays(run, rolledBack); })) << run.rowText(layout::dialogueRow);
      EXPECT_EQ(run.bells(), 0);
      run.send("\033");
      EXPECT_EQ(run.waitForExit(), 0);
    } else {
      std::vector<std::string> command = {ORARIO_BINARY};
      command.insert(command.end(), c.arguments.begin(), c.arguments.end());
      const ProcessResult result = runProcess(command, {.directory = here});
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.errors, "orario.INP: salvataggio interrotto, ripristinato l'orario di prima\n");
      EXPECT_NE(result.output, "");
    }
    EXPECT_EQ(readBytes(here + "/orario.INP"), threeCourses);
    EXPECT_EQ(readBytes(here + "/copia.INP"), threeCourses);
    EXPECT_EQ(oldContentCopies(here), std::vector<fs::path>{});
  }
}

// A journal another user planted under the name is no journal: a read
// leaves the file and that file alone.
TEST(Journal, AFileOfAnotherUserUnderTheJournalsNameIsNeverPutBack) {
  SKIP_UNLESS_ROOT("give a file to another user");
  testing::ScratchDirectory scratch;
  const std::string here = scratch.path().string();
  writeBytes(here + "/CORSI.INP", threeCourses);
  writeBytes(here + "/orario.INP", threeCourses);
  fs::create_hard_link(here + "/orario.INP", here + "/copia.INP");
  killSaveAfterFlush(here, "orario.INP", 2);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<fs::path> journals = oldContentCopies(here);
  ASSERT_EQ(journals.size(), 1u);
  writeBytes(journals[0], "piantato\r\n");
  ASSERT_EQ(chown(journals[0].c_str(), stranger, stranger), 0);
  const ProcessResult result = runProcess({ORARIO_BINARY, "--csv", "orario.INP"}, {.directory = here});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(readBytes(here + "/orario.INP"), withIta({3}));
  EXPECT_EQ(readBytes(journals[0]), "piantato\r\n");
}

// Writes that fail partway, and the old content that cannot be written
// back either: the save is refused, and the journal stays with the old
// timetable, which the next start puts back.
TEST(Journal, AWriteThatFailsAndCannotPutTheOldBackKeepsTheJournal) {
  testing::ScratchDirectory scratch;
  const std::string here = scratch.path().string();
  writeBytes(here + "/CORSI.INP", threeCourses);
  fs::create_hard_link(here + "/CORSI.INP", here + "/copia.INP");
  const std::string newContent = withIta({3});
  const std::size_t cut = newContent.size() - 30;
  {
    TerminalRun run({.startIn = here,
                     .environment = shim(ORARIO_SAVE_FAULTS, {{"ORARIO_WRITES_FAIL_AFTER", std::to_string(cut)},
                                                              {"ORARIO_WRITE_PIECE", "64"}})});
    waitForFirstScreen(run);
    placeIta(run, 3);
    expectSaveRefused(run, "CORSI.INP", "errore del disco");
    // Longer than the old one: cut short, no old byte is left past the cut.
    ASSERT_GT(cut, threeCourses.size());
    EXPECT_EQ(readBytes(here + "/CORSI.INP"), newContent.substr(0, cut));
    const std::vector<fs::path> journals = oldContentCopies(here);
    ASSERT_EQ(journals.size(), 1u) << directoryListing(here);
    EXPECT_EQ(readBytes(journals[0]), threeCourses);
    run.send("\033");
    answer(run, "Modifiche non salvate: uscire (s/n) ? ", "s");
    EXPECT_EQ(run.waitForExit(), 0);
  }
  TerminalRun next({.startIn = here});
  waitForFirstScreen(next);
  EXPECT_TRUE(next.waitUntil([&] { return rowSays(next, rolledBack); })) << next.rowText(layout::dialogueRow);
  EXPECT_EQ(readBytes(here + "/copia.INP"), threeCourses);
  EXPECT_EQ(oldContentCopies(here), std::vector<fs::path>{});
  next.send("\033");
  EXPECT_EQ(next.waitForExit(), 0);
}

// A name that is a mount point (a file bound into a container) refuses the
// rename with EBUSY, a name on another file system than its folder with
// EXDEV: the file is then written in place, the same file as before,
// with no journal left once the save is done.
TEST(Journal, AFileThatCannotBeRenamedOverIsSavedInPlace) {
  for (const int refusal : {EBUSY, EXDEV}) {
    SCOPED_TRACE(refusal == EBUSY ? "EBUSY" : "EXDEV");
    testing::ScratchDirectory scratch;
    const std::string here = scratch.path().string();
    writeBytes(here + "/CORSI.INP", threeCourses);
    const ino_t before = inodeOf(here + "/CORSI.INP");
    TerminalRun run({.startIn = here, .environment = shim(ORARIO_SAVE_FAULTS, {{"ORARIO_RENAME_ERROR", std::to_string(refusal)}})});
    waitForFirstScreen(run);
    placeIta(run, 3);
    save(run, "CORSI.INP");
    EXPECT_EQ(run.bells(), 0);
    EXPECT_EQ(readBytes(here + "/CORSI.INP"), withIta({3}));
    EXPECT_EQ(inodeOf(here + "/CORSI.INP"), before);
    EXPECT_EQ(oldContentCopies(here), std::vector<fs::path>{});
    EXPECT_EQ(testing::temporaryFiles(here), std::vector<fs::path>{});
    run.send("\033");
    EXPECT_EQ(run.waitForExit(), 0);
  }
}

// The same with a real bind mount, as a container has it.
TEST(Journal, ABindMountedFileIsSavedInPlace) {
  SKIP_UNLESS_ROOT("bind-mount a file");
  // A mount namespace of this test's own, so that nothing outside sees it.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    GTEST_SKIP() << "no mount namespace here: " << std::strerror(errno);
  }
  testing::ScratchDirectory scratch;
  const std::string here = scratch.path().string();
  fs::create_directory(here + "/lavoro");
  writeBytes(here + "/vero.INP", threeCourses);
  writeBytes(here + "/lavoro/CORSI.INP", "");
  ASSERT_EQ(mount((here + "/vero.INP").c_str(), (here + "/lavoro/CORSI.INP").c_str(), nullptr, MS_BIND, nullptr), 0)
      << std::strerror(errno);
  {
    TerminalRun run({.startIn = here + "/lavoro"});
    waitForFirstScreen(run);
    placeIta(run, 3);
    save(run, "CORSI.INP");
    EXPECT_EQ(run.bells(), 0) << run.rowText(layout::dialogueRow);
    EXPECT_EQ(readBytes(here + "/vero.INP"), withIta({3}));
    EXPECT_EQ(oldContentCopies(here + "/lavoro"), std::vector<fs::path>{});
    run.send("\033");
    EXPECT_EQ(run.waitForExit(), 0);
  }
  umount2((here + "/lavoro/CORSI.INP").c_str(), MNT_DETACH);
}

// Another program renames a file over the name between the program's open
// for writing and its open for reading: the save is refused, the other
// program's file is left as it is, and the file first opened (still the
// second name's) is not written.
TEST(Journal, ASaveDuringWhichTheFileIsReplacedIsRefused) {
  testing::ScratchDirectory scratch;
  const std::string here = scratch.path().string();
  writeBytes(here + "/CORSI.INP", threeCourses);
  writeBytes(here + "/orario.INP", threeCourses);
  fs::create_hard_link(here + "/orario.INP", here + "/copia.INP");
  writeBytes(here + "/orario.INP.altro", "di un altro programma\r\n");
  TerminalRun run({.startIn = here, .environment = shim(ORARIO_SAVE_FAULTS, {{"ORARIO_SWAP_AT_READ", "orario.INP"}})});
  waitForFirstScreen(run);
  placeIta(run, 3);
  expectSaveRefused(run, "orario.INP", "file cambiato durante il salvataggio");
  EXPECT_EQ(readBytes(here + "/orario.INP"), "di un altro programma\r\n");
  EXPECT_EQ(readBytes(here + "/copia.INP"), threeCourses);
  EXPECT_EQ(oldContentCopies(here), std::vector<fs::path>{});
  run.send("\033");
  answer(run, "Modifiche non salvate: uscire (s/n) ? ", "s");
  EXPECT_EQ(run.waitForExit(), 0);
}

// A file system that keeps no attributes lists none (ENOTSUP): the file has
// none to lose, and the save renames a new file over it as for any other.
TEST(Journal, AttributesThatCannotBeListedLeaveTheSaveOnTheRenamePath) {
  testing::ScratchDirectory scratch;
  const std::string here = scratch.path().string();
  writeBytes(here + "/CORSI.INP", threeCourses);
  const ino_t before = inodeOf(here + "/CORSI.INP");
  TerminalRun run({.startIn = here, .environment = shim(ORARIO_SAVE_FAULTS, {{"ORARIO_LIST_ATTRIBUTES_ENOTSUP", "1"}})});
  waitForFirstScreen(run);
  placeIta(run, 3);
  save(run, "CORSI.INP");
  EXPECT_EQ(readBytes(here + "/CORSI.INP"), withIta({3}));
  EXPECT_NE(inodeOf(here + "/CORSI.INP"), before) << "written in place";
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

}  // namespace
}  // namespace orario::e2e
