// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "app/app_state.h"

namespace orario {

// Puts a timetable just read in place of the one being edited: the console
// sized to 25 or 50 rows, the full screen drawn, nothing selected or picked
// up, the mode Idle, and the timetable counted as saved. A timetable too
// large even for 50 rows is refused and changes nothing: the caller answers
// (start-up ends the program with notManageable, "Leggi File" beeps). A
// timetable whose teachers are in two places at once, or teach when they
// cannot, is installed as it is, with a notice on row 25 that says so.
// Start-up, "Leggi File" and the tests all install this way.
bool installTimetable(AppState& state, TimetableModel model);

// What a timetable too large for the screen is called, at start-up and by the exports.
constexpr std::string_view notManageable = "Orario NON Gestibile";

// The rows a timetable needs and the most a console has: "servono 62
// righe, al massimo 50".
std::string rowsNeededText(const TimetableModel& model);
// What follows notManageable on standard error: the rows needed by the
// timetable of the named file, "CORSI.INP: servono 62 righe, al massimo 50".
std::string notManageableReason(const TimetableModel& model, const std::string& fileName);

}  // namespace orario
