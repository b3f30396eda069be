// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_links.h"

#include <cctype>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "process_run.h"

namespace orario::e2e {

namespace fs = std::filesystem;

namespace {

// Tests the whole name's ending, because path.extension() of "README.md.gz" gives only ".gz".
bool isDocument(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.ends_with(".md") || name.ends_with(".md.gz");
}

// The anchor a Markdown heading gets on the web's usual renderers: lower
// case, punctuation dropped, blanks made hyphens; a repeated one gets -1, -2.
std::set<std::string> anchorsOf(const std::string& text) {
  std::set<std::string> anchors;
  std::istringstream lines(text);
  bool inCode = false;
  for (std::string line; std::getline(lines, line);) {
    // A fence line flips the state, so a "# comment" inside a code block makes no anchor.
    if (line.starts_with("```")) inCode = !inCode;
    if (inCode || !line.starts_with("#")) continue;
    const std::size_t start = line.find_first_not_of('#');
    // "#tag" and a bare "###" are no headings: a blank must follow the last hash.
    if (start == std::string::npos || line[start] != ' ') continue;
    std::string anchor;
    for (const char c : line.substr(start + 1)) {
      const auto byte = static_cast<unsigned char>(c);
      // Bytes from 0x80 up belong to UTF-8 letters such as "è" and are kept; the cast above keeps
      // them from reaching isalnum as negative values, which is undefined.
      if (std::isalnum(byte) || c == '-' || c == '_' || byte >= 0x80) {
        anchor += static_cast<char>(std::tolower(byte));
      } else if (c == ' ') {
        anchor += '-';
      }
    }
    std::string unique = anchor;
    // Tries suffixes until one is free, so three headings "Uso" give "uso", "uso-1" and "uso-2".
    for (int n = 1; anchors.contains(unique); ++n) unique = anchor + "-" + std::to_string(n);
    anchors.insert(unique);
  }
  return anchors;
}

}  // namespace

// Throws when gzip fails, which also ends a brokenLinks run under way.
std::string documentText(const fs::path& path) {
  if (path.extension() != ".gz") return fileBytes(path);
  const ProcessResult run = runProcess({"gzip", "-dc", path.string()});
  if (run.status != 0) throw std::runtime_error(path.string() + ": " + run.errors);
  return run.output;
}

// Looks at the folder's own entries, not into subfolders; findings come in directory order, which
// is unspecified.
std::vector<std::string> brokenLinks(const fs::path& folder) {
  std::vector<std::string> broken;
  const std::regex link(R"(\[[^\]\n]*\]\(([^)\s]*)\))");
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!isDocument(entry.path())) continue;
    // Kept in a named variable because the regex iterators point into it.
    const std::string text = documentText(entry.path());
    const std::string name = entry.path().filename().string();
    for (auto match = std::sregex_iterator(text.begin(), text.end(), link); match != std::sregex_iterator(); ++match) {
      const std::string target = (*match)[1];
      // Skips targets with a scheme, such as "https:", and absolute paths.
      if (std::regex_search(target, std::regex("^[a-z]+:")) || target.starts_with("/")) continue;
      const std::size_t hash = target.find('#');
      const std::string file = target.substr(0, hash);
      // "#uso" leaves the file part empty and means the document itself; "a.md#uso" is looked up
      // beside it.
      const fs::path linked = file.empty() ? entry.path() : entry.path().parent_path() / file;
      if (!fs::exists(linked)) {
        broken.push_back(name + ": " + target + ": no such file");
        continue;
      }
      if (hash == std::string::npos) continue;
      if (!isDocument(linked)) {
        broken.push_back(name + ": " + target + ": an anchor into what is no document");
        continue;
      }
      // The comparison is exact, so "#Uso" is reported even where a heading makes "uso".
      if (!anchorsOf(documentText(linked)).contains(target.substr(hash + 1))) {
        broken.push_back(name + ": " + target + ": no such heading");
      }
    }
  }
  return broken;
}

}  // namespace orario::e2e
