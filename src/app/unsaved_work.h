// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "app/app_state.h"

namespace orario {

// Whether the timetable differs from the one last read or written: a
// change undone by hand is no change, and neither is a refused press.
bool hasUnsavedChanges(const AppState& state);

// The file under `name` as this run has just read or written it; nothing
// there forgets what was known of that place.
void rememberFile(AppState& state, const std::string& name, const std::optional<FileStamp>& stamp);

// Whether the file the name reaches now has changed since this run last
// read or wrote it, under whatever name, or is another file in the place of
// one it did (changedSinceKnown).
bool changedOnDisk(const AppState& state, const std::string& name);

// For an end the user did not choose (a signal, the terminal gone): the
// unsaved timetable goes to a new recovery file in the start directory.
// Returns what to tell the user: where it went, or why it could not go;
// nothing when there was nothing to keep.
std::string keepUnsavedWork(const AppState& state);

}  // namespace orario
