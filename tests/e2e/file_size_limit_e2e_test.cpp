// SPDX-License-Identifier: GPL-3.0-or-later
// Under a file-size limit (ulimit -f) a dump or a save that would pass it is
// refused like one onto a full disk: the real program, which must not be
// killed by the kernel's signal for it, with nothing set up for it here.

#include <gtest/gtest.h>

#include <string>

#include "../support/file_test_support.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

constexpr int saveColumn = 8;
constexpr int saveRow = 13;

TEST(FileSizeLimit, ADumpOrASavePastItBeepsTwiceKeepsTheOldFilesAndTheProgramRunsOn) {
  // Both the dump (2,050 bytes) and the timetable (over 900) are larger.
  TerminalRun run({.fileSizeLimit = 512});
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(1).find("Corso Ore") != std::string::npos; })) << run.output();
  run.readUntilQuiet();
  const std::string directory = run.workDirectory();
  const std::string oldDump = "una copia vecchia\r\n";
  const std::string oldTimetable = "un orario vecchio\r\n";
  testing::writeBytes(directory + "/orario1.txt", oldDump);
  testing::writeBytes(directory + "/orario.dat", oldTimetable);

  run.send("p");
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 2 || !run.running(); })) << run.output();
  ASSERT_TRUE(run.running()) << "the dump ended the program: " << run.waitForExit().value_or(0);
  EXPECT_TRUE(run.waitUntil([&] {
    return run.rowText(25) == "Schermo non salvato in orario1.txt: file troppo grande" + std::string(26, ' ');
  })) << run.rowText(25);
  run.press(saveColumn, saveRow);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 7) == "File ? "; })) << run.rowText(25);
  run.send("orario.dat\r");
  // Another file than the one in hand: replaced only after a yes.
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(25).starts_with("orario.dat esiste gi\u00e0: sostituirlo (s/n) ? "); }))
      << run.rowText(25);
  run.send("s\r");
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 4 || !run.running(); })) << run.output();
  run.readUntilQuiet();

  EXPECT_TRUE(run.running());
  EXPECT_TRUE(run.alternateScreen());
  EXPECT_TRUE(run.mouseReporting());
  EXPECT_EQ(run.rowText(25), "Salvataggio non riuscito: file troppo grande" + std::string(36, ' '))
      << "no exit question after a failed save";
  run.send("x");
  EXPECT_TRUE(run.waitUntil([&] { return run.text(25, 1, 29) == "     Nullo      " + std::string(13, ' '); }))
      << run.rowText(25);
  EXPECT_EQ(testing::readBytes(directory + "/orario1.txt"), oldDump);
  EXPECT_EQ(testing::readBytes(directory + "/orario.dat"), oldTimetable);
  EXPECT_EQ(testing::directoryListing(directory), "CORSI.INP\norario.dat\norario1.txt\n");

  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
}

}  // namespace
}  // namespace orario::e2e
