// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/missing_timetable.h"

#include "app/installed_files.h"
#include "base/shown_name.h"
#include "files/timetable_file_errors.h"

namespace orario {

namespace {

constexpr std::string_view defaultTimetable = "CORSI.INP";

std::string missingTimetableAdvice(const std::string& folder) {
  const std::string where = folder.empty() ? "in questa cartella" : "nella cartella " + shownName(folder);
  return "Nessun CORSI.INP " + where + ": copiane uno da " + examplesFolder() +
         " (VUOTO.INP: i corsi, senza lezioni; CORSI.INP: una dimostrazione) o creane uno (il formato è descritto in " +
         fileFormatDocument() + " e in man orario).";
}

}  // namespace

std::string italianLineFor(const AppState& state, const Failure& failure) {
  if (const auto* write = dynamic_cast<const FileWriteFailure*>(&failure)) {
    return "File non scritto: " + std::string(errorReasonText(write->error()));
  }
  const auto* read = dynamic_cast<const TimetableReadFailure*>(&failure);
  if (read == nullptr) {
    // What is left is the program's own fault, or no memory for it to go on.
    return failure.text() == "Out of memory" ? "Memoria esaurita: il programma non può continuare"
                                             : "Errore interno del programma: non dipende dall'orario";
  }
  const ReadError& error = read->error();
  // The menu's loads are refused on row 25, so a read that ends the editor
  // is the start-up's; only the CORSI.INP it looks for by itself is advised on.
  const bool missing = error.problem == ReadProblem::NotFound && error.fileName == defaultTimetable &&
                       state.startTimetable == defaultTimetable;
  return missing ? missingTimetableAdvice(state.startFolder) : explanationLine(error);
}

}  // namespace orario
