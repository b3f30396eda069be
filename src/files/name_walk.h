// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "files/descriptor.h"

namespace orario {

// Where a typed name leads: the folder that holds its last part, and that
// part's name in it, which is no symbolic link (or names nothing yet).
struct ReachedName {
  Descriptor folder;  // opened for the *at calls only (O_PATH)
  std::string base;
  // The last part of the name was a link, followed to get here.
  bool throughLink = false;
};

// Follows the name one part at a time, the links in it included, so that
// the rule for links in shared folders holds in every folder on the way,
// whether or not the kernel is set to keep it: in a sticky folder that
// everybody may write into, anyone may plant a link, so one is followed
// only when it belongs to the user or to the folder's owner (EACCES
// otherwise, as the kernel says it).
//
// 0 or an errno: ENOENT for an empty name or one holding a NUL byte (which
// would name another file), EISDIR for a name of a folder ("cartella/",
// "..", "/"), ELOOP past 40 links, and whatever reaching a folder gave.
int walkName(const std::string& name, ReachedName& reached);

}  // namespace orario
