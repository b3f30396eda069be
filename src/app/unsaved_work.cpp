#include "app/unsaved_work.h"

#include <new>

#include "base/failure.h"
#include "files/recovery_file.h"

namespace orario {

bool hasUnsavedChanges(const AppState& state) { return !(state.model == state.storedModel); }

void rememberFile(AppState& state, const std::string& name, const std::optional<FileStamp>& stamp) {
  if (stamp) {
    state.knownFiles[name] = *stamp;
  } else {
    state.knownFiles.erase(name);
  }
}

bool changedOnDisk(const AppState& state, const std::string& name) {
  const auto known = state.knownFiles.find(name);
  if (known == state.knownFiles.end()) return false;
  const std::optional<FileStamp> now = stampFile(name);
  return now && *now != known->second;
}

std::string keepUnsavedWork(const AppState& state) {
  if (!hasUnsavedChanges(state)) return "";
  try {
    return "Orario salvato in " + writeRecoveryFile(state.startDirectory.fd(), state.model);
  } catch (const Failure& failure) {
    return "Orario NON salvato in " + failure.place() + ": " + failure.text();
  } catch (const std::bad_alloc&) {
    return "Orario NON salvato: memoria esaurita";
  }
}

}  // namespace orario
