// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/installed_files.h"

#include <filesystem>
#include <system_error>

// The build defines these from its install prefix and its own folders; a
// build that does not (a compiler run by hand) names the default prefix's.
#ifndef ORARIO_EXAMPLES_DIR
#define ORARIO_EXAMPLES_DIR "/usr/local/share/orario/examples"
#endif
#ifndef ORARIO_DOCS_DIR
#define ORARIO_DOCS_DIR "/usr/local/share/doc/orario"
#endif
#ifndef ORARIO_BIN_TO_EXAMPLES
#define ORARIO_BIN_TO_EXAMPLES "../share/orario/examples"
#endif
#ifndef ORARIO_BIN_TO_DOCS
#define ORARIO_BIN_TO_DOCS "../share/doc/orario"
#endif
// Its name once installed: compressed where the build had gzip.
#ifndef ORARIO_FILE_FORMAT_NAME
#define ORARIO_FILE_FORMAT_NAME "file-format.md.gz"
#endif
// The folder the build writes the program in, and the checkout it builds.
#ifndef ORARIO_BUILD_DIR
#define ORARIO_BUILD_DIR ""
#endif
#ifndef ORARIO_CHECKOUT_DIR
#define ORARIO_CHECKOUT_DIR ""
#endif

namespace orario {

namespace {

namespace fs = std::filesystem;

enum class Place { Installed, Checkout, Configured };

// The folder this program's file is in; "" where the system does not say.
fs::path programFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

bool isFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// Where the program runs from, told by the files found there: an install
// beside it holds VUOTO.INP, a build folder is the one this build wrote.
Place placeOf(const fs::path& folder) {
  if (folder.empty()) return Place::Configured;
  if (sameFolder(folder, ORARIO_BUILD_DIR) && isFile(fs::path(ORARIO_CHECKOUT_DIR) / "examples/VUOTO.INP")) {
    return Place::Checkout;
  }
  if (isFile(folder / ORARIO_BIN_TO_EXAMPLES / "VUOTO.INP")) return Place::Installed;
  return Place::Configured;
}

}  // namespace

std::string examplesFolder() {
  const fs::path folder = programFolder();
  switch (placeOf(folder)) {
    case Place::Installed:
      return (folder / ORARIO_BIN_TO_EXAMPLES).lexically_normal().string();
    case Place::Checkout:
      return (fs::path(ORARIO_CHECKOUT_DIR) / "examples").string();
    case Place::Configured:
      break;
  }
  return ORARIO_EXAMPLES_DIR;
}

std::string fileFormatDocument() {
  const fs::path folder = programFolder();
  switch (placeOf(folder)) {
    case Place::Installed:
      return (folder / ORARIO_BIN_TO_DOCS / ORARIO_FILE_FORMAT_NAME).lexically_normal().string();
    case Place::Checkout:
      return (fs::path(ORARIO_CHECKOUT_DIR) / "docs/file-format.md").string();
    case Place::Configured:
      break;
  }
  return std::string(ORARIO_DOCS_DIR) + "/" + ORARIO_FILE_FORMAT_NAME;
}

}  // namespace orario
