// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <sys/stat.h>

#include "base/utf8.h"
#include "app/installed_files.h"
#include "files/timetable_classes.h"
#include "files/xlsx_export.h"
#include "base/shown_name.h"

namespace orario {

namespace {

constexpr const char* defaultTimetable = "CORSI.INP";
constexpr std::string_view endOfOptions = "--";

// The fields are filled by position: action, file, problem, directory to start in.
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
  return misuse("argomento sconosciuto: " + shownName(name) + " (né un file né una cartella)");
}

Command parseWithoutHeading(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) return {CommandAction::Edit, defaultTimetable, "", ""};
  const std::string_view option = arguments[0];
  // "--" ends the options: what follows is a name, whatever it begins with.
  if (option == endOfOptions) {
    if (arguments.size() > 2) return misuse("troppi argomenti");
    return arguments.size() == 1 ? Command{CommandAction::Edit, defaultTimetable, "", ""} : editCommand(arguments[1]);
  }
  const bool isOption = !option.empty() && option.front() == '-';
  if (!isOption && arguments.size() > 1) return misuse("troppi argomenti");
  if (!isOption) return editCommand(option);
  CommandAction action = CommandAction::Misuse;
  if (option == "--help") action = CommandAction::Help;
  if (option == "--version") action = CommandAction::Version;
  if (option == "--html") action = CommandAction::Html;
  if (option == "--csv") action = CommandAction::Csv;
  if (option == "--xlsx") action = CommandAction::Xlsx;
  if (option == "--verifica") action = CommandAction::Verify;
  if (action == CommandAction::Misuse) return misuse("argomento sconosciuto: " + shownName(option));

  const bool takesFile = action == CommandAction::Html || action == CommandAction::Csv || action == CommandAction::Xlsx ||
                         action == CommandAction::Verify;
  const bool ended = arguments.size() > 1 && arguments[1] == endOfOptions;
  const std::size_t first = ended ? 2 : 1;  // the first argument after the option (and "--")
  const std::size_t most = first + (takesFile ? 1 : 0);
  if (arguments.size() > most) return misuse("troppi argomenti");
  if (!takesFile) return {action, "", "", ""};
  if (arguments.size() == first) return {action, defaultTimetable, "", ""};
  // A file that looks like an option is almost always a typing slip
  // ("--html --csv"); a file really named so is reached as ./-name or after "--".
  const std::string_view file = arguments[first];
  if (file.empty() || (!ended && file.front() == '-')) return misuse("nome di file non valido: " + shownName(file));
  return {action, std::string(file), "", ""};
}

// The heading's option, wherever it stands, taken out of the arguments; the
// rest is read as without it. One heading, printable, short enough for a
// sheet's header, and only for the exports that print it.
Command parseHeading(std::vector<std::string_view> arguments) {
  constexpr std::string_view option = "--intestazione";
  std::string heading;
  bool given = false;
  for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
    if (arguments[i] != option) continue;
    if (given) return misuse("--intestazione data due volte");
    // "--intestazione --html" lost its text, rather than heading a page "--html".
    if (i + 1 == arguments.size() || arguments[i + 1].starts_with("--")) return misuse("--intestazione senza il testo");
    heading = arguments[i + 1];
    given = true;
    const auto at = arguments.begin() + static_cast<std::ptrdiff_t>(i);
    arguments.erase(at, at + 2);
    --i;
  }
  Command command = parseWithoutHeading(arguments);
  if (!given || command.action == CommandAction::Misuse) return command;
  if (command.action != CommandAction::Html && command.action != CommandAction::Xlsx) {
    return misuse("--intestazione vale solo con --html e --xlsx");
  }
  for (const char c : heading) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return misuse("intestazione non valida: contiene caratteri di controllo");
    }
  }
  if (characterCount(heading) > longestHeading) {
    return misuse("intestazione troppo lunga: al massimo " + std::to_string(longestHeading) + " caratteri");
  }
  command.heading = heading;
  return command;
}

}  // namespace

Command parseCommandLine(const std::vector<std::string_view>& arguments) { return parseHeading(arguments); }

std::string usageText() {
  return "Uso: orario [FILE | DIR]        (dopo -- ogni argomento è un nome di file)\n"
         "     orario --html|--csv|--xlsx|--verifica [FILE] | --help | --version\n"
         "\n"
         "Editor a tutto schermo dell'orario settimanale di una scuola con due sezioni\n"
         "parallele, A e B, in un terminale di 80 x 25 o 80 x 50 caratteri. Legge\n"
         "CORSI.INP dalla cartella corrente, o FILE, o CORSI.INP della cartella DIR.\n"
         "\n"
         "Mouse (tasto sinistro): un corso nell'elenco lo sceglie, con i docenti sulla\n"
         "riga 25, e segna le celle libere (magenta: un docente è occupato); una cella\n"
         "libera riceve la lezione; una lezione si sposta o si toglie con \"Cancella\";\n"
         "\"Rinuncia\" annulla la scelta; \"Leggi File\" e \"Salva File\" chiedono il nome\n"
         "del file sulla riga 25 (Esc vi rinuncia) e lì dicono perché non riescono.\n"
         "Tastiera: F1 o ? l'aiuto; Esc esce (chiede prima, se ci sono modifiche non\n"
         "salvate); D i docenti del corso scelto, V la settimana di un docente; Ctrl-Z\n"
         "annulla l'ultima modifica, Ctrl-Y la rifà; P scrive le prime 25 righe in\n"
         "orario1.txt, ...; frecce, Home, Fine, Pagina su e giù: puntatore; Invio: clic.\n"
         "\n"
         "  --html [FILE]  una pagina HTML da stampare: un foglio per classe, per docente\n"
         "  --csv [FILE]   le lezioni in CSV (sezione,anno,giorno,ora,corso[,docenti])\n"
         "  --xlsx [FILE]  un foglio di calcolo (tutti e tre su standard output)\n"
         "  --verifica [FILE]  conflitti dei docenti (stato 1 se ce n'è), ore e buche\n"
         "  --intestazione TESTO  con --html e --xlsx, in cima a ogni pagina\n"
         "Per cominciare: cp " + examplesFolder() + "/VUOTO.INP CORSI.INP\n"
         "Per saperne di più: man orario e " + fileFormatDocument() + ".\n";
}

}  // namespace orario
