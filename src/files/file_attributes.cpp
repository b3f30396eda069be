// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace orario {

namespace {

// Tries again from the start when the list or the value grew between the
// call for its size and the call for it.
template <typename Call>
std::optional<std::string> readSized(Call call) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = call(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

// The names of the file's attributes; nothing when they cannot be listed.
// A file system that keeps no attributes has none.
std::optional<std::vector<std::string>> attributeNames(int fd) {
  const std::optional<std::string> list = readSized([&](char* to, std::size_t size) { return flistxattr(fd, to, size); });
  if (!list) {
    if (errno == ENOTSUP) return std::vector<std::string>{};
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list->size();) {
    const std::size_t end = list->find('\0', at);
    names.push_back(list->substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return names;
}

std::optional<std::string> attributeValue(int fd, const std::string& name) {
  return readSized([&](char* to, std::size_t size) { return fgetxattr(fd, name.c_str(), to, size); });
}

}  // namespace

bool copyAttributes(int from, int to) {
  const std::optional<std::vector<std::string>> wanted = attributeNames(from);
  const std::optional<std::vector<std::string>> present = attributeNames(to);
  if (!wanted || !present) return false;
  for (const std::string& name : *present) {
    if (std::find(wanted->begin(), wanted->end(), name) != wanted->end()) continue;
    if (fremovexattr(to, name.c_str()) != 0) return false;
  }
  for (const std::string& name : *wanted) {
    const std::optional<std::string> value = attributeValue(from, name);
    if (!value) return false;
    // One the new file already has as it should (a security label given to
    // every new file) needs no right to set it.
    if (attributeValue(to, name) == value) continue;
    if (fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

}  // namespace orario
