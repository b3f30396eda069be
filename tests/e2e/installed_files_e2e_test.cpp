// SPDX-License-Identifier: GPL-3.0-or-later
// The files the program points its users to, run from the build folder and
// from installs made by cmake --install (under a DESTDIR, and under another
// prefix than the configured one), and the installed documents' links.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "document_links.h"
#include "process_run.h"

namespace orario::e2e {
namespace {

namespace fs = std::filesystem;

fs::path scratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "orario-install-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
  return pattern;
}

// The two installs of this build, made once for every test here.
class InstalledFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = scratchFolder();
    // As a packager does: the configured prefix, under DESTDIR.
    const ProcessResult staged = runProcess(
        {"env", "DESTDIR=" + (scratch_ / "staged").string(), ORARIO_CMAKE, "--install", ORARIO_BUILD_DIR});
    staged_ = scratch_ / "staged" / fs::path(ORARIO_INSTALL_PREFIX).relative_path();
    stagedFailure_ = staged.status == 0 ? "" : staged.output + staged.errors;
    // As a user does who wants it elsewhere than the build was told.
    const ProcessResult moved =
        runProcess({ORARIO_CMAKE, "--install", ORARIO_BUILD_DIR, "--prefix", (scratch_ / "elsewhere").string()});
    moved_ = scratch_ / "elsewhere";
    movedFailure_ = moved.status == 0 ? "" : moved.output + moved.errors;
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }
  void SetUp() override {
    ASSERT_EQ(stagedFailure_, "");
    ASSERT_EQ(movedFailure_, "");
  }

  static inline fs::path scratch_;
  static inline fs::path staged_;
  static inline fs::path moved_;
  static inline std::string stagedFailure_;
  static inline std::string movedFailure_;
};

// Every absolute path in a text, without the punctuation of the sentence
// around it.
std::vector<std::string> pathsIn(const std::string& text) {
  std::vector<std::string> paths;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    while (!word.empty() && (word.front() == '(' || word.front() == '"')) word.erase(0, 1);
    while (!word.empty() && std::string(".,;:)\"").find(word.back()) != std::string::npos) word.pop_back();
    if (word.starts_with("/")) paths.push_back(word);
  }
  return paths;
}

struct Hint {
  std::string what;
  std::vector<std::string> arguments;
  bool onStandardError;
};

TEST_F(InstalledFiles, EveryPathAHintNamesExistsWhereverTheProgramRuns) {
  const struct {
    const char* where;
    fs::path program;
    fs::path root;  // every path named lies under it
  } places[] = {
      {"build folder", ORARIO_BINARY, ORARIO_SOURCE_DIR},
      {"DESTDIR install", staged_ / "bin/orario", staged_},
      {"install under another prefix", moved_ / "bin/orario", moved_},
  };
  const Hint hints[] = {
      {"--help", {"--help"}, false},
      {"no CORSI.INP", {}, true},
  };
  const fs::path empty = scratch_ / "vuota";
  fs::create_directories(empty);
  for (const auto& place : places) {
    for (const Hint& hint : hints) {
      SCOPED_TRACE(std::string(place.where) + ", " + hint.what);
      std::vector<std::string> command = {place.program.string()};
      command.insert(command.end(), hint.arguments.begin(), hint.arguments.end());
      const ProcessResult run = runProcess(command, {.directory = empty.string()});
      const std::string said = hint.onStandardError ? run.errors : run.output;
      const std::vector<std::string> paths = pathsIn(said);
      bool examples = false;
      bool format = false;
      for (const std::string& path : paths) {
        EXPECT_TRUE(fs::exists(path)) << path << " in:\n" << said;
        if (path == empty) continue;  // the folder it was started in
        EXPECT_TRUE(path.starts_with(place.root.string() + "/")) << path << " outside " << place.root;
        examples = examples || fs::is_regular_file(fs::path(path) / "VUOTO.INP") || path.ends_with("/VUOTO.INP");
        format = format || fs::path(path).filename().string().starts_with("file-format.md");
      }
      EXPECT_TRUE(examples) << "no folder of the examples in:\n" << said;
      EXPECT_TRUE(format) << "no description of the format in:\n" << said;
    }
  }
}

// Debian's policy for the doc folder: compressed with gzip -9n over 4 kB.
TEST_F(InstalledFiles, DocumentsOverFourKilobytesAreCompressedWithoutNameOrTime) {
  const fs::path folder = staged_ / ORARIO_DOCDIR;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    if (name == "copyright") continue;  // never compressed
    if (entry.path().extension() != ".gz") {
      EXPECT_LE(fs::file_size(entry.path()), 4096u);
      continue;
    }
    const std::string bytes = fileBytes(entry.path());
    ASSERT_GE(bytes.size(), 10u);
    EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b");
    EXPECT_EQ(bytes[3] & 0x08, 0) << "the file's name is kept inside";
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "a time is kept inside";
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 2u) << "not compressed with -9";
  }
  EXPECT_TRUE(fs::exists(folder / "README.md.gz"));
  EXPECT_TRUE(fs::exists(folder / "file-format.md.gz"));
}

TEST_F(InstalledFiles, EveryRelativeLinkOfEveryInstalledDocumentResolves) {
  const fs::path folder = staged_ / ORARIO_DOCDIR;
  const std::vector<std::string> broken = brokenLinks(folder);
  EXPECT_EQ(broken, std::vector<std::string>{});
  // The format's description, linked from the README, is there to be read.
  EXPECT_EQ(documentText(folder / "file-format.md.gz"), fileBytes(fs::path(ORARIO_SOURCE_DIR) / "docs/file-format.md"));
}

// The installed manual tells no one to run the checkout's scripts, which an
// install does not have.
TEST_F(InstalledFiles, InstalledReadmeHoldsNoCommandOfTheSourceTree) {
  const std::string readme = documentText(staged_ / ORARIO_DOCDIR / "README.md.gz");
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    for (const char* script : {"./run", "./test", "./bench", "./soak"}) {
      EXPECT_FALSE(line.starts_with(script)) << line;
    }
    EXPECT_EQ(line.find("source-only"), std::string::npos) << line;
  }
  // What the source tree's README holds besides is all there.
  EXPECT_NE(readme.find("## Licence"), std::string::npos);
}

}  // namespace
}  // namespace orario::e2e
