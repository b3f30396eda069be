// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a journal back before a read: the file gets the journal's content
// at its length, and the journal goes; what is no journal of this user, or
// no file to put one back into, is left as it is, and never opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "file_test_support.h"
#include "files/descriptor.h"
#include "files/save_journal.h"

namespace orario {
namespace {

namespace fs = std::filesystem;
using testing::directoryListing;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;

// The journal's name as the file format's notes give it: ".orario-copia-"
// and the 64-bit FNV-1a hash of the file's name in 16 hex digits.
std::string journalOf(const std::string& base) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char c : base) hash = (hash ^ c) * 1099511628211ULL;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return ".orario-copia-" + std::string(digits);
}

TEST(SaveJournal, PutsTheOldContentBackAtItsLengthAndRemovesTheJournal) {
  const std::string whole = "orario intero\r\n";
  for (const std::string& left : {std::string("orario int"), std::string("un orario nuovo molto più lungo\r\n")}) {
    SCOPED_TRACE(left);
    ScratchDirectory dir;
    writeBytes("CORSI.INP", left);
    fs::create_hard_link("CORSI.INP", "copia.INP");
    writeBytes(journalOf("CORSI.INP"), whole);
    EXPECT_TRUE(restoreInterruptedSave("CORSI.INP"));
    EXPECT_EQ(readBytes("CORSI.INP"), whole);
    EXPECT_EQ(readBytes("copia.INP"), whole) << "put back by a new file, not where it is";
    EXPECT_EQ(directoryListing("."), "CORSI.INP\ncopia.INP\n");
    EXPECT_FALSE(restoreInterruptedSave("CORSI.INP")) << "a second read finds nothing to put back";
  }
}

// Through a link, the journal is the one beside the file the link leads to.
TEST(SaveJournal, AJournalBesideTheFileALinkLeadsTo) {
  ScratchDirectory dir;
  fs::create_directory("dati");
  writeBytes("dati/orario.INP", "meta");
  writeBytes("dati/" + journalOf("orario.INP"), "intero");
  fs::create_symlink("dati/orario.INP", "collegamento.INP");
  EXPECT_TRUE(restoreInterruptedSave("collegamento.INP"));
  EXPECT_EQ(readBytes("dati/orario.INP"), "intero");
  EXPECT_TRUE(fs::is_symlink("collegamento.INP"));
}

TEST(SaveJournal, WhatIsNoJournalOrHasNoFileIsLeftAlone) {
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::string fileAfter;  // "" for no regular file
    std::string pipe = "";  // a pipe planted, which must never be opened
  };
  const std::string journal = journalOf("CORSI.INP");
  const Case cases[] = {
      {"no journal", [] { writeBytes("CORSI.INP", "com'era"); }, "com'era"},
      {"the journal of another name", [] {
         writeBytes("CORSI.INP", "com'era");
         writeBytes(journalOf("ALTRO.INP"), "altro");
       }, "com'era"},
      {"no file", [&] { writeBytes(journal, "intero"); }, ""},
      {"a pipe at the file's name", [&] {
         mkfifo("CORSI.INP", 0666);
         writeBytes(journal, "intero");
       }, "", "CORSI.INP"},
      {"a pipe at the journal's name", [&] {
         writeBytes("CORSI.INP", "com'era");
         mkfifo(journal.c_str(), 0666);
       }, "com'era", journal},
      {"a link at the journal's name", [&] {
         writeBytes("CORSI.INP", "com'era");
         writeBytes("altrove", "intero");
         fs::create_symlink("altrove", journal);
       }, "com'era"},
      {"a folder at the journal's name", [&] {
         writeBytes("CORSI.INP", "com'era");
         fs::create_directory(journal);
       }, "com'era"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    c.plant();
    const std::string before = directoryListing(".");
    // Held open both ways, the pipe would let an open neither wait nor fail.
    const Descriptor held(c.pipe.empty() ? -1 : open(c.pipe.c_str(), O_RDWR | O_NONBLOCK));
    const Descriptor watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!c.pipe.empty()) {
      ASSERT_GE(inotify_add_watch(watch.get(), c.pipe.c_str(), IN_OPEN), 0);
    }
    EXPECT_FALSE(restoreInterruptedSave("CORSI.INP"));
    char events[256];
    EXPECT_EQ(read(watch.get(), events, sizeof events), -1) << "the pipe was opened";
    EXPECT_EQ(directoryListing("."), before);
    if (!c.fileAfter.empty()) {
      EXPECT_EQ(readBytes("CORSI.INP"), c.fileAfter);
    }
  }
}

}  // namespace
}  // namespace orario
