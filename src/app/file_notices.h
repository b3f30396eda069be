// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "app/app_state.h"
#include "files/timetable_file_errors.h"

namespace orario {

// What the file commands and the screen dump say on row 25, in Italian.
namespace notice {
constexpr std::string_view readFailed = "Lettura non riuscita: ";
constexpr std::string_view saveFailed = "Salvataggio non riuscito: ";
constexpr std::string_view noName = "nessun nome";
constexpr std::string_view notSavedAfterChange = "File cambiato su disco: non salvato";
constexpr std::string_view dumpWritten = "Schermo salvato in ";
constexpr std::string_view dumpFailed = "Schermo non salvato in ";
// A journal found at a read: the save it guarded was put back.
constexpr std::string_view saveRolledBack = "Salvataggio interrotto: ripristinato l'orario di prima";
}  // namespace notice

// "Lettura non riuscita: CORSI.INP, riga 12: fine del file inattesa"; for
// the file as a whole "Lettura non riuscita: PROVA.INP: file non trovato".
// The name's control bytes are blanks there, as in a dump of the screen.
std::string readFailureNotice(const ReadError& error);
// "Salvataggio non riuscito: disco pieno", by the errno of the write.
std::string saveFailureNotice(int error);

// A file command that did not happen: two beeps, and why on row 25 until
// the next key or press.
void refuseFileCommand(AppState& state, std::string why);

// The P key: the screen as it stands written to the next orarioN.txt, and
// where it went said on row 25; a dump that could not be written gets two
// beeps and why.
void dumpScreen(AppState& state);

}  // namespace orario
