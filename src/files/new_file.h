// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <random>
#include <string>
#include <string_view>

#include "files/descriptor.h"

namespace orario {

// A file being made in a directory to take a name once it is complete.
// Until then it has no name where the file system allows it, so that a
// program killed while writing leaves nothing behind; elsewhere it has a
// hidden temporary name, removed again unless the file is put in place.
class NewFile {
 public:
  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();

  // An empty file in `directory` (which must outlive this), with the
  // permissions a plain create gives (the umask applies): 0 or an errno.
  int create(int directory);
  // The same, but always under a temporary name, with the permissions
  // given: a file that outlives a kill.
  int createNamed(int directory, mode_t permissions);
  // Left in place under its temporary name when this goes.
  void keep() { temporaryName_.clear(); }
  int fd() const { return file_.get(); }
  // The complete file takes the name `base` in its directory: a name not
  // in use, or, when `replacing`, the place of the file of that name in one
  // step. The directory is flushed, so that the new name survives a crash.
  // 0 or an errno.
  int putInPlace(const char* base, bool replacing);

 private:
  template <typename Names>
  int createUnder(int directory, mode_t permissions, Names names);
  int linkAs(const char* name);
  int linkUnderTemporaryName();

  int directory_ = -1;
  Descriptor file_;
  std::string temporaryName_;  // empty while the file has no name
};

// Flushes a directory's entries, so that a name just made survives a crash.
void flushDirectory(int directory);

// Removes what a program killed while saving left in `directory`: files of
// the temporary names, of this user, not written for a minute (so not of a
// save still under way). Nothing else is ever removed.
void removeLeftovers(int directory);

}  // namespace orario
