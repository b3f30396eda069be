// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/name_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string_view>

namespace orario {

namespace {

// As many as the kernel follows in one name.
constexpr int mostLinks = 40;
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The parts of a name in order; "." and empty parts (doubled slashes) say
// nothing and are left out.
void pushParts(std::string_view name, std::deque<std::string>& parts) {
  std::deque<std::string> found;
  while (!name.empty()) {
    const std::size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    if (!part.empty() && part != ".") found.emplace_back(part);
    if (slash == std::string_view::npos) break;
    name.remove_prefix(slash + 1);
  }
  parts.insert(parts.begin(), found.begin(), found.end());
}

int mayFollowLink(int folder, const struct stat& link) {
  struct stat holder {};
  if (fstat(folder, &holder) != 0) return errno;
  const bool shared = (holder.st_mode & S_ISVTX) != 0 && (holder.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != geteuid() && link.st_uid != holder.st_uid ? EACCES : 0;
}

// What the link `base` in `folder` says, as long as the rule lets it be
// followed; 0 or an errno.
int readLink(int folder, const std::string& base, const struct stat& link, std::string& target) {
  if (const int error = mayFollowLink(folder, link)) return error;
  std::string text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1, '\0');
  const ssize_t length = readlinkat(folder, base.c_str(), text.data(), text.size());
  if (length < 0) return errno;
  // Longer than when it was looked at: it changed meanwhile, and nothing is trusted.
  if (static_cast<std::size_t>(length) >= text.size()) return ELOOP;
  text.resize(static_cast<std::size_t>(length));
  if (text.empty()) return ENOENT;
  target = std::move(text);
  return 0;
}

}  // namespace

int walkName(const std::string& name, ReachedName& reached) {
  if (name.empty() || name.find('\0') != std::string::npos) return ENOENT;
  // A name that ends with a slash, or in "." or "..", names a folder.
  const std::string_view last = std::string_view(name).substr(name.rfind('/') + 1);
  if (last.empty() || last == "." || last == "..") return EISDIR;

  Descriptor folder(open(name.front() == '/' ? "/" : ".", folderFlags));
  if (!folder) return errno;
  std::deque<std::string> parts;
  pushParts(name, parts);
  int linksLeft = mostLinks;
  bool throughLink = false;
  while (!parts.empty()) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    const bool lastPart = parts.empty();
    if (part == "..") {
      // Never a link: the folder above the one reached.
      if (lastPart) return EISDIR;
      folder = Descriptor(openat(folder.get(), "..", folderFlags));
      if (!folder) return errno;
      continue;
    }
    struct stat info {};
    if (fstatat(folder.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT && lastPart) {
        // A file still to be made: here, under this name.
        reached = {std::move(folder), part, throughLink};
        return 0;
      }
      return errno;
    }
    if (S_ISLNK(info.st_mode)) {
      if (--linksLeft < 0) return ELOOP;
      std::string target;
      if (const int error = readLink(folder.get(), part, info, target)) return error;
      if (target.front() == '/') {
        folder = Descriptor(open("/", folderFlags));
        if (!folder) return errno;
      }
      // A link to a folder ("dati/") or to "." makes its last part a folder.
      if (lastPart) {
        const std::string_view end = std::string_view(target).substr(target.rfind('/') + 1);
        if (end.empty() || end == "." || end == "..") return EISDIR;
        throughLink = true;
      }
      pushParts(target, parts);
      if (parts.empty()) return EISDIR;  // a link to "/"
      continue;
    }
    if (lastPart) {
      reached = {std::move(folder), part, throughLink};
      return 0;
    }
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    // Not followed should it have become a link since it was looked at.
    folder = Descriptor(openat(folder.get(), part.c_str(), folderFlags | O_NOFOLLOW));
    if (!folder) return errno;
  }
  return EISDIR;
}

}  // namespace orario
