// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "files/name_walk.h"
#include "files/new_file.h"
#include "files/timetable_file_errors.h"

namespace orario {

namespace {

constexpr std::string_view journalPrefix = ".orario-copia-";
constexpr std::size_t copyChunk = 65536;
// Never through a link, never waiting at the open.
constexpr int openFlags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;

// 64-bit FNV-1a: names of any length in a fixed width.
std::string journalName(std::string_view base) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : base) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  char number[24];
  std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(journalPrefix) + number;
}

bool isOwnRegularFile(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_uid == geteuid(); }

// The first `size` bytes of `from` to `to` from its start: 0 or an errno.
int copyContent(int from, int to, off_t size) {
  std::string chunk;
  for (off_t at = 0; at < size; at += static_cast<off_t>(chunk.size())) {
    const auto length = static_cast<std::size_t>(std::min<off_t>(size - at, copyChunk));
    if (const int error = readAt(from, chunk, length, at)) return error;
    if (chunk.empty()) break;  // cut short meanwhile: what there is
    if (const int error = writeAllAt(to, chunk, at)) return error;
  }
  return 0;
}

// The journal's content back into the file, flushed, then the journal gone.
int putJournalBack(int folder, const std::string& base, int journal) {
  struct stat there {};
  if (fstatat(folder, base.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISREG(there.st_mode)) return ENXIO;
  const Descriptor file(openat(folder, base.c_str(), O_WRONLY | openFlags));
  if (!file) return errno;
  struct stat opened {}, saved {};
  if (fstat(file.get(), &opened) != 0 || fstat(journal, &saved) != 0) return errno;
  if (!S_ISREG(opened.st_mode)) return ENXIO;
  if (const int error = copyContent(journal, file.get(), saved.st_size)) return error;
  if (ftruncate(file.get(), saved.st_size) != 0) return errno;
  if (const int error = flushToDisk(file.get())) return error;
  return removeJournal(folder, base);
}

}  // namespace

Descriptor openJournal(int directory, std::string_view base) {
  const std::string name = journalName(base);
  // Looked at before it is opened: a pipe or a device there is never opened.
  struct stat there {};
  if (fstatat(directory, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !isOwnRegularFile(there)) return Descriptor();
  Descriptor journal(openat(directory, name.c_str(), O_RDONLY | openFlags));
  struct stat info {};
  if (!journal || fstat(journal.get(), &info) != 0 || !isOwnRegularFile(info)) return Descriptor();
  return journal;
}

int writeJournal(int directory, std::string_view base, int reader, off_t size) {
  NewFile copy;
  int error = copy.createNamed(directory, 0600);
  if (error == 0) error = copyContent(reader, copy.fd(), size);
  if (error == 0) error = flushToDisk(copy.fd());
  // Not replacing: a name already taken is no journal of this user's.
  if (error == 0) error = copy.putInPlace(journalName(base).c_str(), false);
  return error;
}

int removeJournal(int directory, std::string_view base) {
  if (unlinkat(directory, journalName(base).c_str(), 0) != 0) return errno == ENOENT ? 0 : errno;
  flushDirectory(directory);
  return 0;
}

bool restoreInterruptedSave(const std::string& fileName) {
  ReachedName reached;
  if (walkName(fileName, reached) != 0) return false;
  const Descriptor journal = openJournal(reached.folder.get(), reached.base);
  if (!journal) return false;
  const int error = putJournalBack(reached.folder.get(), reached.base, journal.get());
  // No file to put it back into: the read says so, and the journal stays.
  if (error == ENOENT || error == ENXIO) return false;
  if (error != 0) {
    throw TimetableReadFailure(fileRefusalText(error), "restoreInterruptedSave (" + fileName + ")",
                               {refusedReadProblem(error), fileName, 0, ""});
  }
  return true;
}

}  // namespace orario
