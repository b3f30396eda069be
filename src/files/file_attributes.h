// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orario {

// Gives the file open as `to` exactly the extended attributes of the one
// open as `from`, its access list (system.posix_acl_access) among them,
// and none that it lacks (such as an access list a new file takes from
// its folder). false when that cannot be done: an attribute the user may
// not read or set, a file system that keeps none.
bool copyAttributes(int from, int to);

}  // namespace orario
