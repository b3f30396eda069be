// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/installed_files.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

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

enum class Place { Installed, Checkout, Configured };

// Plain POSIX calls rather than std::filesystem: linking the library's path
// type brings in the whole of its locale machinery, whose tables every start
// relocates into pages of its own (about 20 kB of private memory).

// The folder this program's file is in; "" where the system does not say.
std::string programFolder() {
  std::string program(PATH_MAX, '\0');
  const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) return {};
  program.resize(static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : program.substr(0, slash);
}

bool isFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool sameFolder(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::string joined(const std::string& folder, std::string_view rest) {
  if (folder.empty() || folder.back() == '/') return folder + std::string(rest);
  return folder + "/" + std::string(rest);
}

// The path without "." and with each "name/.." taken out, as the hints
// print it: /usr/bin/../share becomes /usr/share.
std::string lexicallyNormal(std::string_view path) {
  const bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string_view> kept;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == ".." && !kept.empty() && kept.back() != "..") {
      kept.pop_back();
    } else if (part != ".." || !absolute) {
      kept.push_back(part);
    }
  }
  std::string normal = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) normal += '/';
    normal += kept[i];
  }
  return normal.empty() ? "." : normal;
}

// Where the program runs from, told by the files found there: an install
// beside it holds VUOTO.INP, a build folder is the one this build wrote.
Place placeOf(const std::string& folder) {
  if (folder.empty()) return Place::Configured;
  if (sameFolder(folder, ORARIO_BUILD_DIR) && isFile(joined(ORARIO_CHECKOUT_DIR, "examples/VUOTO.INP"))) {
    return Place::Checkout;
  }
  if (isFile(joined(joined(folder, ORARIO_BIN_TO_EXAMPLES), "VUOTO.INP"))) return Place::Installed;
  return Place::Configured;
}

}  // namespace

std::string examplesFolder() {
  const std::string folder = programFolder();
  switch (placeOf(folder)) {
    case Place::Installed:
      return lexicallyNormal(joined(folder, ORARIO_BIN_TO_EXAMPLES));
    case Place::Checkout:
      return joined(ORARIO_CHECKOUT_DIR, "examples");
    case Place::Configured:
      break;
  }
  return ORARIO_EXAMPLES_DIR;
}

std::string fileFormatDocument() {
  const std::string folder = programFolder();
  switch (placeOf(folder)) {
    case Place::Installed:
      return lexicallyNormal(joined(joined(folder, ORARIO_BIN_TO_DOCS), ORARIO_FILE_FORMAT_NAME));
    case Place::Checkout:
      return joined(ORARIO_CHECKOUT_DIR, "docs/file-format.md");
    case Place::Configured:
      break;
  }
  return std::string(ORARIO_DOCS_DIR) + "/" + ORARIO_FILE_FORMAT_NAME;
}

}  // namespace orario
