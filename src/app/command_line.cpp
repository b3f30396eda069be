#include "app/command_line.h"

#include <sys/stat.h>

#include "app/installed_files.h"

namespace orario {

namespace {

constexpr const char* defaultTimetable = "CORSI.INP";

Command misuse(std::string problem) { return {CommandAction::Misuse, "", std::move(problem), ""}; }

// A timetable to start on, or a directory to start in as after cd; anything
// else (nothing of that name, a device, a pipe) is no argument the editor
// knows.
Command editCommand(std::string_view argument) {
  const std::string name(argument);
  struct stat found {};
  if (!name.empty() && stat(name.c_str(), &found) == 0) {
    if (S_ISDIR(found.st_mode)) return {CommandAction::Edit, defaultTimetable, "", name};
    if (S_ISREG(found.st_mode)) return {CommandAction::Edit, name, "", ""};
  }
  return misuse("argomento sconosciuto: " + name + " (né un file né una cartella)");
}

}  // namespace

Command parseCommandLine(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) return {CommandAction::Edit, defaultTimetable, "", ""};
  const std::string_view option = arguments[0];
  const bool isOption = !option.empty() && option.front() == '-';
  if (!isOption && arguments.size() > 1) return misuse("troppi argomenti");
  if (!isOption) return editCommand(option);
  CommandAction action = CommandAction::Misuse;
  if (option == "--help") action = CommandAction::Help;
  if (option == "--version") action = CommandAction::Version;
  if (option == "--html") action = CommandAction::Html;
  if (option == "--csv") action = CommandAction::Csv;
  if (option == "--verifica") action = CommandAction::Verify;
  if (action == CommandAction::Misuse) return misuse("argomento sconosciuto: " + std::string(option));

  const bool takesFile =
      action == CommandAction::Html || action == CommandAction::Csv || action == CommandAction::Verify;
  const std::size_t most = takesFile ? 2 : 1;
  if (arguments.size() > most) return misuse("troppi argomenti");
  if (!takesFile) return {action, "", "", ""};
  if (arguments.size() == 1) return {action, defaultTimetable, "", ""};
  // A file that looks like an option is almost always a typing slip
  // ("--html --csv"); a file really named so is reached as ./-name.
  const std::string_view file = arguments[1];
  if (file.empty() || file.front() == '-') return misuse("nome di file non valido: " + std::string(file));
  return {action, std::string(file), "", ""};
}

std::string usageText() {
  return "Uso: orario [FILE | DIR | --html|--csv|--verifica [FILE] | --help | --version]\n"
         "\n"
         "Editor a tutto schermo dell'orario settimanale di una scuola con due\n"
         "sezioni parallele, A e B. Legge CORSI.INP dalla cartella corrente, oppure\n"
         "FILE, oppure CORSI.INP della cartella DIR (che diventa la cartella corrente),\n"
         "e lo mostra in un terminale di 80 x 25 o 80 x 50 caratteri.\n"
         "\n"
         "Mouse (tasto sinistro): un corso nell'elenco lo sceglie e mostra le sue\n"
         "celle libere; una cella libera riceve la lezione; una lezione collocata\n"
         "si sposta in un'altra cella o si toglie con \"Cancella\"; \"Rinuncia\"\n"
         "annulla la scelta; \"Leggi File\" e \"Salva File\" chiedono il nome del file\n"
         "sulla riga 25 (Esc vi rinuncia) e lì dicono perché non sono riusciti.\n"
         "Tastiera: F1 o ? mostra l'aiuto; Esc esce (chiede prima, se ci sono modifiche\n"
         "non salvate); Ctrl-Z annulla l'ultima modifica, Ctrl-Y la rifà; P scrive le\n"
         "prime 25 righe in orario1.txt, ...; frecce, Home, Fine, Pagina su e giù\n"
         "muovono un puntatore, Invio o spazio vi fanno clic.\n"
         "\n"
         "  --html [FILE]  una pagina HTML da stampare, una classe per pagina\n"
         "  --csv [FILE]   le lezioni collocate in CSV (sezione,anno,giorno,ora,corso)\n"
         "  --verifica [FILE]  conflitti dei docenti (stato 1 se ce n'è), ore e buche\n"
         "                 (tutti su standard output; FILE: CORSI.INP se manca)\n"
         "  --help, --version  questo aiuto, la versione\n"
         "Per cominciare: cp " + std::string(installedExamples) + "/VUOTO.INP CORSI.INP\n"
         "Per saperne di più: man orario e " + installedDocuments + "/file-format.md.\n";
}

}  // namespace orario
