// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/file_stamp.h"

namespace orario {

// The files this run read or wrote, each as it was left then, and which
// of them came last.
struct KnownFiles {
  std::vector<FileStamp> files;
  std::optional<FileStamp> last;
  void clear() { *this = {}; }
};

// The file as this run has just read or written it: it stands for whatever
// was known of that file or of that place before.
void noteFile(KnownFiles& known, const FileStamp& stamp);
// Nothing is known any more of the file at `place`.
void forgetPlace(KnownFiles& known, const FilePlace& place);

// Whether the file the name leads to now is one this run read or wrote
// that has changed since (in size, in its times), or another file that
// took the place of one. A file this run never met, or one gone since, has
// nothing of anyone's to lose and counts as unchanged.
bool changedSinceKnown(const KnownFiles& known, const std::string& name);

// Whether the name leads to a file that is there and is not, by identity,
// the one this run last read or wrote (whatever it was called then): a
// save onto it would put this timetable in place of another.
bool isOtherThanLast(const KnownFiles& known, const std::string& name);

// The permission bits and the group that a file standing in for the one
// last read or written may have: no more open than it was. Owner-only
// when no file was read or written yet.
struct StandInPermissions {
  mode_t permissions = 0600;
  std::optional<gid_t> group;
};
StandInPermissions standInPermissions(const KnownFiles& known);

}  // namespace orario
