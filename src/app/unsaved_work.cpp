/*
 * Tells whether the timetable differs from its stored copy, tracks the files this run has read or
 * written, and saves unsaved work when a run ends badly.
 */
#include "app/unsaved_work.h"

#include <new>

#include "base/failure.h"
#include "files/recovery_file.h"

namespace orario {

bool hasUnsavedChanges(const AppState& state) { return !(state.model == state.storedModel); }

void rememberFile(AppState& state, const std::string& name, const std::optional<FileStamp>& stamp) {
  // Without a stamp the place is forgotten, so that a later save is not compared with an outdated
  // one.
  if (stamp) {
    noteFile(state.knownFiles, *stamp);
  } else if (const std::optional<FilePlace> place = locateFile(name)) {
    forgetPlace(state.knownFiles, *place);
  }
}

bool changedOnDisk(const AppState& state, const std::string& name) { return changedSinceKnown(state.knownFiles, name); }

std::string keepUnsavedWork(const AppState& state) {
  if (!hasUnsavedChanges(state)) return "";
  // Both failures become the returned line, because runProgram calls this outside its handlers and
  // adds the text to its message.
  try {
    return "Orario salvato in " + writeRecoveryFile(state.startDirectory.fd(), state.model, standInPermissions(state.knownFiles));
  } catch (const Failure& failure) {
    return "Orario NON salvato in " + failure.place() + ": " + failure.text();
  } catch (const std::bad_alloc&) {
    return "Orario NON salvato: memoria esaurita";
  }
}

}  // namespace orario
