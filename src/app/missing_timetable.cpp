#include "app/missing_timetable.h"

#include "app/installed_files.h"

namespace orario {

std::string adviceAfter(const RunResult& result) {
  // The menu's loads open their file under a guard and only beep, so the one
  // "File not found" that ends the editor is the start-up read of CORSI.INP.
  const bool missing = result.status != 0 && result.message.starts_with("File not found") &&
                       result.message.find("CORSI.INP") != std::string::npos;
  if (!missing) return "";
  return "Nessun CORSI.INP in questa cartella: copiane uno da " + examplesFolder() +
         " (VUOTO.INP: i corsi, senza lezioni; CORSI.INP: una dimostrazione) o creane uno (il formato è descritto in " +
         fileFormatDocument() + " e in man orario).";
}

}  // namespace orario
