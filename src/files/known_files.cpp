// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/known_files.h"

#include <algorithm>

namespace orario {

void noteFile(KnownFiles& known, const FileStamp& stamp) {
  std::erase_if(known.files, [&](const FileStamp& f) { return f.place == stamp.place || sameFile(f, stamp); });
  known.files.push_back(stamp);
  known.last = stamp;
}

void forgetPlace(KnownFiles& known, const FilePlace& place) {
  std::erase_if(known.files, [&](const FileStamp& f) { return f.place == place; });
}

bool changedSinceKnown(const KnownFiles& known, const std::string& name) {
  const std::optional<FileStamp> now = stampFile(name);
  if (!now) return false;
  const auto same = std::find_if(known.files.begin(), known.files.end(), [&](const FileStamp& f) { return sameFile(f, *now); });
  // The change time moves with every write and every touch, also one that
  // puts the size and the modification time back as they were.
  if (same != known.files.end()) {
    return same->size != now->size || same->modified != now->modified || same->changed != now->changed;
  }
  return std::any_of(known.files.begin(), known.files.end(), [&](const FileStamp& f) { return f.place == now->place; });
}

bool isOtherThanLast(const KnownFiles& known, const std::string& name) {
  const std::optional<FileStamp> now = stampFile(name);
  // What is no file (a folder, a pipe) is refused by the save itself.
  if (!now || !now->regular) return false;
  return !known.last || !sameFile(*known.last, *now);
}

StandInPermissions standInPermissions(const KnownFiles& known) {
  if (!known.last) return {};
  return {static_cast<mode_t>(known.last->permissions & 0777), known.last->group};
}

}  // namespace orario
