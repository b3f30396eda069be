// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/unsaved_work.h"

#include <cerrno>
#include <new>

#include "base/failure.h"
#include "base/shown_name.h"
#include "files/recovery_file.h"

namespace orario {

// Compares the timetable in memory with the copy last stored, notes what is known of files on
// disk, and at a forced end turns unsaved work into a recovery file and a message. keepUnsavedWork
// asks hasUnsavedChanges first, so an unchanged timetable writes nothing.
bool hasUnsavedChanges(const AppState& state) { return !(state.model == state.storedModel); }

void rememberFile(AppState& state, const std::string& name, const std::optional<FileStamp>& stamp) {
  if (stamp) {
    noteFile(state.knownFiles, *stamp);
  } else if (const std::optional<FilePlace> place = locateFile(name)) {
    // Without a stamp, an entry still held for this place would be stale. A name that leads to no
    // place changes nothing.
    forgetPlace(state.knownFiles, *place);
  }
}

bool changedOnDisk(const AppState& state, const std::string& name) { return changedSinceKnown(state.knownFiles, name); }

std::string keepUnsavedWork(const AppState& state) {
  if (!hasUnsavedChanges(state)) return "";
  try {
    return "Orario salvato in " + writeRecoveryFile(state.startDirectory.fd(), state.model, standInPermissions(state.knownFiles));
  } catch (const RecoveryFileFailure& failure) {
    // The report as for any failure, and under it what it means.
    const std::string why = failure.error() == EEXIST ? "troppi file di recupero" : std::string(errorReasonText(failure.error()));
    // The parentheses make a std::string first: what() and the literal are both char pointers,
    // which + cannot join.
    return failure.what() + ("\nOrario NON salvato in " + shownName(failure.fileName()) + ": " + why);
  } catch (const Failure& failure) {
    return failure.what() + std::string("\nOrario NON salvato");
  } catch (const std::bad_alloc&) {
    return "Out of memory in keepUnsavedWork\nOrario NON salvato: " + std::string(errorReasonText(ENOMEM));
  }
}

}  // namespace orario
