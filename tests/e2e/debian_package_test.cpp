// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package as a school's IT teacher makes it: cpack -G DEB in a
// Release build for /usr, in a tree of its own beside this build's. Its
// control fields, its files unpacked by dpkg-deb, the unpacked program run
// on the unpacked demo, and lintian's verdict.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "document_links.h"
#include "process_run.h"

namespace orario::e2e {
namespace {

namespace fs = std::filesystem;

const std::string version = ORARIO_VERSION;
const fs::path sourceDir = ORARIO_SOURCE_DIR;
const fs::path tree = ORARIO_PACKAGE_TREE;

struct Package {
  std::string missing;  // the tools not installed, when any
  std::string failure;  // what went wrong on the way to the package
  std::string architecture;
  std::vector<std::string> made;  // the names of the .deb files cpack left
  fs::path deb;
};

// Whether a step of the making succeeded; if not, says how it ended.
bool succeeded(Package& p, const std::string& step, const ProcessResult& run) {
  if (run.status == 0) return true;
  p.failure = step + " ended with " + (run.status ? std::to_string(*run.status) : "a timeout") + ":\n" + run.output +
              run.errors;
  return false;
}

// Brings the package's tree up to date and makes the package anew: the
// first time a whole Release build, afterwards a few seconds.
Package makePackage() {
  Package p;
  for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "file", "gzip"}) {
    if (findOnPath(tool).empty()) p.missing += std::string(" ") + tool + ";";
  }
  if (!fs::exists(ORARIO_CPACK)) p.missing += " cpack;";
  if (!p.missing.empty()) return p;

  const ProcessResult arch = runProcess({"dpkg", "--print-architecture"});
  p.architecture = arch.output.substr(0, arch.output.find('\n'));
  constexpr auto slow = std::chrono::minutes(10);
  const ProcessResult configure =
      runProcess({ORARIO_CMAKE, "-S", sourceDir, "-B", tree, "-G", ORARIO_GENERATOR, "-DCMAKE_BUILD_TYPE=Release",
                  "-DCMAKE_INSTALL_PREFIX=/usr", "-DBUILD_TESTING=OFF", "-DCMAKE_CXX_COMPILER=" ORARIO_CXX_COMPILER},
                 {.timeout = slow});
  if (!succeeded(p, "cmake", configure)) return p;
  // Built first with few jobs, so that the tests running beside it keep
  // their share of the machine; cpack then finds nothing left to build.
  if (!succeeded(p, "cmake --build", runProcess({ORARIO_CMAKE, "--build", tree, "-j", "4"}, {.timeout = slow}))) {
    return p;
  }
  for (const auto& entry : fs::directory_iterator(tree)) {
    if (entry.path().extension() == ".deb") fs::remove(entry.path());
  }
  if (!succeeded(p, "cpack -G DEB", runProcess({ORARIO_CPACK, "-G", "DEB"}, {.directory = tree, .timeout = slow}))) {
    return p;
  }
  for (const auto& entry : fs::directory_iterator(tree)) {
    if (entry.path().extension() == ".deb") p.made.push_back(entry.path().filename());
  }
  p.deb = tree / ("orario_" + version + "_" + p.architecture + ".deb");
  return p;
}

class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    package_ = makePackage();
    if (!package_.missing.empty()) {
      GTEST_SKIP() << "not installed:" << package_.missing << " ./test installs them (Debian packages dpkg-dev, file)";
    }
    ASSERT_EQ(package_.failure, "");
  }
  void TearDown() override {
    std::error_code ignored;
    if (!unpacked_.empty()) fs::remove_all(unpacked_, ignored);
  }

  // The package's files in a scratch folder, as dpkg-deb -x lays them out.
  fs::path unpack() {
    std::string pattern = (fs::temp_directory_path() / "orario-deb-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    unpacked_ = pattern;
    const ProcessResult run = runProcess({"dpkg-deb", "-x", package_.deb, unpacked_});
    EXPECT_EQ(run.status, 0) << run.errors;
    return unpacked_;
  }

  std::string field(const std::string& name) const {
    const ProcessResult run = runProcess({"dpkg-deb", "-f", package_.deb, name});
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.output.substr(0, run.output.find('\n'));
  }

  Package package_;
  fs::path unpacked_;
};

std::string gunzipped(const fs::path& path) {
  const ProcessResult run = runProcess({"gzip", "-dc", path});
  EXPECT_EQ(run.status, 0) << path << ": " << run.errors;
  return run.output;
}

TEST_F(DebianPackage, IsNamedAndDescribedAsDebianWantsIt) {
  EXPECT_EQ(package_.made, std::vector<std::string>{"orario_" + version + "_" + package_.architecture + ".deb"});
  EXPECT_EQ(field("Package"), "orario");
  EXPECT_EQ(field("Version"), version);
  EXPECT_EQ(field("Architecture"), package_.architecture);
  EXPECT_EQ(field("Section"), "education");
  EXPECT_EQ(field("Priority"), "optional");
  EXPECT_NE(field("Maintainer").find('@'), std::string::npos);
  EXPECT_NE(field("Description"), "");
  // Worked out by dpkg-shlibdeps from what the program links, the terminfo
  // library shared in a build for /usr.
  const std::string depends = field("Depends");
  for (const char* library : {"libc6 (>= ", "libtinfo6 (>= ", "libstdc++6 (>= ", "libxlsxwriter4 (>= "}) {
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
  }
}

TEST_F(DebianPackage, HoldsTheProgramItsPageTheExamplesAndTheDocuments) {
  const fs::path root = unpack();
  EXPECT_EQ(fs::status(root / "usr/bin/orario").permissions() & fs::perms::others_exec, fs::perms::others_exec);
  const struct {
    const char* installed;
    const char* source;
  } copies[] = {
      {"usr/share/orario/examples/CORSI.INP", "examples/CORSI.INP"},
      {"usr/share/orario/examples/VUOTO.INP", "examples/VUOTO.INP"},
      {"usr/share/doc/orario/copyright", "packaging/copyright"},
  };
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.installed);
    ASSERT_TRUE(fs::is_regular_file(root / copy.installed));
    EXPECT_EQ(fileBytes(root / copy.installed), fileBytes(sourceDir / copy.source));
  }
  EXPECT_EQ(gunzipped(root / "usr/share/doc/orario/file-format.md.gz"), fileBytes(sourceDir / "docs/file-format.md"));
  EXPECT_NE(gunzipped(root / "usr/share/doc/orario/README.md.gz").find("\n## Licence\n"), std::string::npos);
  EXPECT_EQ(brokenLinks(root / "usr/share/doc/orario"), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(root / "usr/share/doc/orario/LICENSE")) << "the copyright file points to Debian's copy";
  EXPECT_EQ(gunzipped(root / "usr/share/doc/orario/changelog.gz"), fileBytes(sourceDir / "packaging/changelog"));
  EXPECT_EQ(gunzipped(root / "usr/share/doc/orario/changelog.gz").rfind("orario (" + version + ") ", 0), 0u);
  // The page names the folders the package put the files in.
  const std::string page = gunzipped(root / "usr/share/man/man1/orario.1.gz");
  EXPECT_EQ(page.rfind(".\\\"", 0), 0u);
  for (const char* folder : {"/usr/share/orario/examples/VUOTO.INP", "/usr/share/doc/orario/file\\-format.md"}) {
    EXPECT_NE(page.find(folder), std::string::npos) << folder;
  }
}

TEST_F(DebianPackage, UnpackedProgramRunsOnTheUnpackedDemo) {
  const fs::path root = unpack();
  const std::string program = root / "usr/bin/orario";
  const ProcessResult shown = runProcess({program, "--version"});
  EXPECT_EQ(shown.status, 0) << shown.errors;
  EXPECT_EQ(shown.output, "orario " + version +
                              "\nLicenza GPLv3+: GNU GPL versione 3 o successiva <https://gnu.org/licenses/gpl.html>.\n");

  const ProcessResult csv = runProcess({program, "--csv", root / "usr/share/orario/examples/CORSI.INP"});
  EXPECT_EQ(csv.status, 0) << csv.errors;
  EXPECT_EQ(csv.output.rfind("sezione,anno,giorno,ora,corso,docenti\r\nA,1,1,1,ITA,Rossi Maria\r\nA,1,1,3,MAT,Bianchi Luca\r\n", 0), 0u) << csv.output;
  EXPECT_EQ(std::count(csv.output.begin(), csv.output.end(), '\n'), 1 + 31) << "the demo's 31 lessons";

  // Without a CORSI.INP it sends the user to the package's own examples,
  // beside it wherever it is unpacked.
  const fs::path empty = root / "vuota";
  fs::create_directory(empty);
  const ProcessResult missing = runProcess({program}, {.directory = empty});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("copiane uno da " + (root / "usr/share/orario/examples").string() + " (VUOTO.INP"),
            std::string::npos)
      << missing.errors;
}

// Asked for every tag, the informational and pedantic ones too: no error,
// and nothing of the hardening missing.
TEST_F(DebianPackage, LintianFindsNoErrorAndNoHardeningMissing) {
  const std::string lintian = findOnPath("lintian");
  if (lintian.empty()) GTEST_SKIP() << "not installed: lintian; ./test installs it";
  const ProcessResult run = runProcess({lintian, "-I", "--pedantic", "--no-tag-display-limit", package_.deb},
                                       {.timeout = std::chrono::minutes(5)});
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    EXPECT_EQ(line.find("hardening-no-"), std::string::npos) << line;
  }
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
}

// What hardening-check says of a program, feature by feature: "Stack
// protected" -> "yes", ...
std::map<std::string, std::string> hardeningOf(const std::string& check, const fs::path& program) {
  const ProcessResult run = runProcess({check, program});
  std::map<std::string, std::string> features;
  std::istringstream lines(run.output);
  std::string line;
  std::getline(lines, line);  // the program's name
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(' ');
    const std::size_t colon = line.find(": ");
    if (start == std::string::npos || colon == std::string::npos) continue;
    features[line.substr(start, colon - start)] = line.substr(colon + 2);
  }
  return features;
}

// Whether the compiler and the C library's start files make a program
// that hardening-check finds control-flow protected: the smallest one.
bool toolchainMarksControlFlow(const std::string& check) {
  std::string folder = (fs::temp_directory_path() / "orario-cet-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no scratch folder");
  std::ofstream(fs::path(folder) / "probe.cpp") << "int main() { return 0; }\n";
  const fs::path probe = fs::path(folder) / "probe";
  const ProcessResult built = runProcess(
      {ORARIO_CXX_COMPILER, "-fcf-protection", "-fPIE", "-pie", fs::path(folder) / "probe.cpp", "-o", probe});
  const bool marked =
      built.status == 0 && hardeningOf(check, probe)["Control flow integrity"].substr(0, 3) == "yes";
  fs::remove_all(folder);
  return marked;
}

// The program as built by Debian's flags: each feature hardening-check
// looks for is there; control-flow protection (CET) wherever the toolchain
// can mark a program at all (Debian 12's C library start files are not
// marked, so there no program is).
TEST_F(DebianPackage, ProgramIsHardened) {
  const std::string check = findOnPath("hardening-check");
  if (check.empty()) GTEST_SKIP() << "not installed: hardening-check (Debian package devscripts); ./test installs it";
  const fs::path root = unpack();
  const std::map<std::string, std::string> features = hardeningOf(check, root / "usr/bin/orario");
  for (const char* feature : {"Position Independent Executable", "Stack protected", "Fortify Source functions",
                              "Read-only relocations", "Immediate binding"}) {
    ASSERT_TRUE(features.contains(feature)) << feature << " not checked";
    EXPECT_EQ(features.at(feature).substr(0, 3), "yes") << feature << ": " << features.at(feature);
  }
  // No feature found missing; "unknown" is what it says of stack-clash
  // protection when the program has no frame large enough to need it.
  const bool marks = toolchainMarksControlFlow(check);
  for (const auto& [feature, verdict] : features) {
    if (feature == "Control flow integrity" && !marks) {
      std::cout << "control-flow protection not required: this toolchain marks no program with it\n";
      continue;
    }
    EXPECT_NE(verdict.substr(0, 2), "no") << feature << ": " << verdict;
  }
}

}  // namespace
}  // namespace orario::e2e
