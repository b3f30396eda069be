// SPDX-License-Identifier: GPL-3.0-or-later
// The real binary's command line: what it prints where, its exit status,
// and that the exports never take the terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <signal.h>

#include "../support/export_fixture.h"
#include "../support/file_test_support.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "process_run.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

// A directory of its own for each run, with the given CORSI.INP or none.
class Directory {
 public:
  explicit Directory(const std::string* courseFile = nullptr) {
    char pattern[] = "/tmp/orario-cli-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
    if (courseFile != nullptr) std::ofstream(path_ + "/CORSI.INP", std::ios::binary) << *courseFile;
  }
  ~Directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

ProcessResult runOrario(const std::vector<std::string>& arguments, const Directory& directory,
                        const std::string& outputFile = "") {
  std::vector<std::string> command = {ORARIO_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return runProcess(command, {.directory = directory.path(), .outputFile = outputFile});
}

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

struct OptionCase {
  std::vector<std::string> arguments;
  int status;
  std::string outputStart;  // "" = no output at all
  std::string errors;       // all of standard error
};

// A misuse: a pointer to the usage, then the error as the last line.
std::string misuseSaying(const std::string& problem) {
  return "Per sapere come si usa: orario --help\norario: " + problem + "\n";
}

TEST(CommandLineOfTheBinary, HelpAndVersionAnswerOnStandardOutputAndAMisuseOnStandardErrorWithStatusTwo) {
  const OptionCase cases[] = {
      {{"--help"}, 0, "Uso: orario", ""},
      {{"--version"}, 0, "orario " ORARIO_VERSION "\nLicenza GPLv3+: GNU GPL versione 3 o successiva", ""},
      {{"--aiuto"}, 2, "", misuseSaying("argomento sconosciuto: --aiuto")},
      {{"--help", "--version"}, 2, "", misuseSaying("troppi argomenti")},
      {{"--csv", "a.inp", "b.inp"}, 2, "", misuseSaying("troppi argomenti")},
      {{"--csv", "-a.inp"}, 2, "", misuseSaying("nome di file non valido: -a.inp")},
      // The editor's FILE or DIR: an argument that names neither is refused.
      {{"nessuno.inp"}, 2, "", misuseSaying("argomento sconosciuto: nessuno.inp (né un file né una cartella)")},
      {{"/dev/null"}, 2, "", misuseSaying("argomento sconosciuto: /dev/null (né un file né una cartella)")},
      {{".", "."}, 2, "", misuseSaying("troppi argomenti")},
      // After "--" a name that begins with "-" is a name.
      {{"--", "-a.inp"}, 2, "", misuseSaying("argomento sconosciuto: -a.inp (né un file né una cartella)")},
      {{"--csv", "--", "-a.inp"}, 1, "",
       "File not found in readTimetableFile (-a.inp)\n-a.inp: file non trovato\n"},
  };
  const Directory empty;  // no CORSI.INP: an editor started by mistake would fail
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ProcessResult result = runOrario(c.arguments, empty);
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(c.outputStart.empty() ? result.output.empty() : startsWith(result.output, c.outputStart))
        << result.output;
    EXPECT_EQ(result.errors, c.errors);
  }
  EXPECT_EQ(runOrario({"--version"}, empty).output,
            "orario " ORARIO_VERSION "\nLicenza GPLv3+: GNU GPL versione 3 o successiva <https://gnu.org/licenses/gpl.html>.\n");
}

// The lesson list: the columns it always had for a file without teachers,
// byte for byte; a last column of each lesson's teachers for a file with
// them, empty for a course without any.
TEST(CommandLineOfTheBinary, CsvHasTheTeachersColumnOnlyForAFileWithTeachers) {
  const struct {
    std::string file;
    std::string csv;
  } cases[] = {
      {testing::hostileTimetable(),
       "sezione,anno,giorno,ora,corso\r\n"
       "A,1,1,1,<b>\r\nA,1,1,2,Tè\r\nA,1,3,2,\"O\"\"K\"\r\nA,1,6,3,<b>\r\nA,2,2,2,R&D\r\nA,2,5,1,\"a,b\"\r\n"
       "B,1,5,1,\"a,b\"\r\nB,2,1,1,<b>\r\nB,2,6,3,<b>\r\n"},
      {testing::hostileTimetableWithTeachers(),
       "sezione,anno,giorno,ora,corso,docenti\r\n"
       "A,1,1,1,<b>,Rossi Maria; Bianchi Luca\r\n"
       "A,1,1,2,Tè,\r\n"
       "A,1,3,2,\"O\"\"K\",Abbondanza Santamaria Giuseppe\r\n"
       "A,1,6,3,<b>,Rossi Maria; Bianchi Luca\r\n"
       "A,2,2,2,R&D,Rossi Maria\r\n"
       "A,2,5,1,\"a,b\",Bianchi Luca\r\n"
       "B,1,5,1,\"a,b\",Bianchi Luca\r\n"
       "B,2,1,1,<b>,Rossi Maria; Bianchi Luca\r\n"
       "B,2,6,3,<b>,Rossi Maria; Bianchi Luca\r\n"},
  };
  for (const auto& c : cases) {
    const Directory directory(&c.file);
    const ProcessResult csv = runOrario({"--csv"}, directory);
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.output, c.csv);
    EXPECT_EQ(csv.errors, "");
  }
}

TEST(CommandLineOfTheBinary, ExportsReadCorsiInpOfTheCurrentDirectoryWithoutAFileName) {
  const std::string file = testing::hostileTimetable();
  const Directory directory(&file);
  const ProcessResult csv = runOrario({"--csv"}, directory);
  EXPECT_EQ(csv.status, 0);
  EXPECT_TRUE(startsWith(csv.output, "sezione,anno,giorno,ora,corso\r\nA,1,1,1,<b>\r\n")) << csv.output;
  EXPECT_EQ(csv.errors, "");
  const ProcessResult html = runOrario({"--html"}, directory);
  EXPECT_EQ(html.status, 0);
  EXPECT_TRUE(startsWith(html.output, "<!DOCTYPE html>")) << html.output;
  EXPECT_NE(html.output.find("Classe 2ª B"), std::string::npos);
  EXPECT_NE(html.output.find("File: CORSI.INP · "), std::string::npos);
  EXPECT_EQ(html.errors, "");
}

TEST(CommandLineOfTheBinary, ExportThatStandardOutputRefusesEndsWithStatusOneAndSaysWhy) {
  const std::string file = testing::hostileTimetable();
  const Directory directory(&file);
  for (const char* option : {"--html", "--csv"}) {
    const ProcessResult result = runOrario({option}, directory, "/dev/full");
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_EQ(result.errors, "Disk full in finishCommand (standard output)\n") << option;
  }
}

struct TerminalCase {
  std::vector<std::string> arguments;
  int status;
  std::string outputPart;  // on the terminal: standard output
  std::string errors;
};

TEST(CommandLineOfTheBinary, ExportsInATerminalNeverTakeItOverAndFailuresEndWithStatusOne) {
  const TerminalCase cases[] = {
      {{"--csv"}, 0, "sezione,anno,giorno,ora,corso", ""},
      {{"--html"}, 0, "<!DOCTYPE html>", ""},
      {{"--html", "assente.inp"}, 1, "", "File not found in readTimetableFile (assente.inp)\nassente.inp: file non trovato\n"},
      {{"--csv", "."}, 1, "", "Path/File access error in readTimetableFile (.)\n.: è una cartella\n"},
  };
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : c.arguments[0]);
    TerminalRun run({.courseFile = testing::hostileTimetable(), .arguments = c.arguments});
    EXPECT_EQ(run.waitForExit(), c.status);
    // Not one control sequence: no alternate screen, no colours, no mouse.
    EXPECT_EQ(run.output().find('\x1b'), std::string::npos) << run.output();
    EXPECT_FALSE(run.alternateScreen());
    if (!c.outputPart.empty()) {
      EXPECT_NE(run.output().find(c.outputPart), std::string::npos) << run.output();
    }
    EXPECT_EQ(run.standardError(), c.errors);
  }
}

TEST(CommandLineOfTheBinary, TooLargeTimetableIsNotExported) {
  const std::string eightYears =
      "Num Anni, Num; Ore; \r\n8,5\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
      "\"ITA\",1,0,6,14\r\n\r\n";
  const Directory directory(&eightYears);
  const ProcessResult result = runOrario({"--csv"}, directory);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "Orario NON Gestibile\nCORSI.INP: servono 57 righe, al massimo 50\n");
}

// The reader's advice on the sizes, followed, is not refused by the reader
// again: a file of 1 year and 780 hours a day is told 779 at the most, and
// one of 779 is read (and is then too large for any screen).
TEST(CommandLineOfTheBinary, TheAdviceOnTheSizesIsTrueAtItsEdge) {
  const auto sizes = [](const char* counts) {
    return "Num Anni, Num; Ore; \r\n" + std::string(counts) + "\r\nNumero Corsi\r\n 0 \r\nDen\r\n\r\n";
  };
  const struct {
    std::string file;
    std::string errors;
  } cases[] = {
      {sizes("1,780"),
       "Subscript out of range in readTimetableFile (CORSI.INP, line 2)\n"
       "CORSI.INP, riga 2: 1 anno di 780 ore al giorno: con 1 anno le ore al giorno sono al massimo 779\n"},
      {sizes("1,779"), "Orario NON Gestibile\nCORSI.INP: servono 782 righe, al massimo 50\n"},
      {"\x1a" + sizes("1,5"),
       "Input past end of file in readTimetableFile (CORSI.INP, line 1)\n"
       "CORSI.INP, riga 1: il file è senza dati: il primo byte è Ctrl-Z, il segno della loro fine\n"},
  };
  for (const auto& c : cases) {
    const Directory directory(&c.file);
    const ProcessResult result = runOrario({"--csv"}, directory);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, c.errors);
  }
}

// A file of no year or no hour a day holds no timetable to export.
TEST(CommandLineOfTheBinary, AFileWithoutAGridIsNotExported) {
  const std::string noYears =
      "Num Anni, Num; Ore; \r\n0,5\r\nNumero Corsi\r\n 0 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n\r\n";
  const Directory directory(&noYears);
  for (const char* format : {"--csv", "--html"}) {
    SCOPED_TRACE(format);
    const ProcessResult result = runOrario({format}, directory);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors,
              "Subscript out of range in readTimetableFile (CORSI.INP, line 2)\nCORSI.INP non contiene un orario (anni 0, ore 5)\n");
  }
}

// --- The editor without a timetable ------------------------------------------

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST(MissingTimetable, ReportIsFollowedOnTheScreenAndOnStandardErrorByWhatToDo) {
  TerminalRun run({.courseFile = std::nullopt});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Hit any key to return to system"); })) << run.output();
  EXPECT_EQ(run.rowText(2).substr(0, 47), "File not found in readTimetableFile (CORSI.INP)");
  // Before the key: what to do, in Italian, right under the report.
  // Broken between words, the rows' blanks at the ends left out.
  std::string advice;
  for (int row = 3; row <= 6; ++row) {
    const std::string text = run.rowText(row);
    advice += (advice.empty() ? "" : " ") + text.substr(0, text.find_last_not_of(' ') + 1);
  }
  EXPECT_EQ(advice.substr(0, 52), "Nessun CORSI.INP in questa cartella: copiane uno da ");
  EXPECT_TRUE(run.running());
  run.send("x");
  EXPECT_EQ(run.waitForExit(), 1);
  const std::vector<std::string> lines = linesOf(run.standardError());
  ASSERT_EQ(lines.size(), 2u) << run.standardError();
  EXPECT_EQ(lines[0], "File not found in readTimetableFile (CORSI.INP)");
  // Run from the build folder: the checkout's timetables to start from and
  // description of the format.
  for (const char* needle : {"Nessun CORSI.INP", ORARIO_SOURCE_DIR "/examples (VUOTO.INP",
                             ORARIO_SOURCE_DIR "/docs/file-format.md e in man orario",
                             "man orario"}) {
    EXPECT_NE(lines[1].find(needle), std::string::npos) << needle;
  }
  EXPECT_EQ(advice.substr(0, lines[1].size()), lines[1]);
}

// --- A timetable or a directory named on the command line ---------------------

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no " + from);
  return text.replace(at, from.size(), to);
}

// The three-course school with LAT in place of ITA: not the CORSI.INP the
// run's own directory holds.
std::string otherSchoolFile() { return replaced(threeCourses, "\"ITA\"", "\"LAT\""); }

// LAT into year 1, first hour of `day`: the course, then its green mark.
void placeLat(TerminalRun& run, int day) {
  const TimetableModel model = parseTimetable(otherSchoolFile(), "x");
  run.press(layout::courseNameColumn, layout::courseRow(1));
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 16) == "  Inserimento   "; })) << run.rowText(25);
  const int row = cellPosition(model, Section::A, Slot{int16(1), 1, int16(1)}).row;
  const int column = cellColumn(Section::A, day);
  run.press(column, row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(row, column, 3) == "LAT" && run.text(25, 1, 16) == "     Nullo      "; }))
      << run.rowText(row);
}

void answerOnRow25(TerminalRun& run, const std::string& prompt, const std::string& line) {
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, int(prompt.size())) == prompt; })) << run.rowText(25);
  run.send(line + "\r");
}

// Starts on LAT's school, saves a lesson under a typed name, places another
// and is ended by SIGTERM, which keeps the unsaved one in a recovery file.
void editSaveAndEnd(TerminalRun& run) {
  ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::courseRow(1), layout::courseNameColumn, 3) == "LAT"; }))
      << run.output();
  run.readUntilQuiet();
  placeLat(run, 1);
  run.press(layout::menuFirstColumn + layout::menuWidth / 2, layout::saveButton.labelRow());
  answerOnRow25(run, "File ? ", "copia.inp");
  answerOnRow25(run, "Uscita DOS (s/n) ? ", "n");
  placeLat(run, 2);
  run.readUntilQuiet();
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), 128 + SIGTERM);
  EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
}

// `orario FILE` starts on FILE; the names typed at the prompts and the
// recovery file are still in the directory it was started in.
TEST(StartingPoint, AFileNamedOnTheCommandLineIsTheTimetableStartedOn) {
  const Directory elsewhere;
  const std::string file = elsewhere.path() + "/scuola.inp";
  const std::string otherSchool = otherSchoolFile();
  std::ofstream(file, std::ios::binary) << otherSchool;
  TerminalRun run({.arguments = {file}});
  editSaveAndEnd(run);
  EXPECT_EQ(testing::directoryListing(run.workDirectory()), "CORSI.INP\ncopia.inp\norario-recupero.INP\n");
  EXPECT_EQ(testing::readBytes(run.workDirectory() + "/CORSI.INP"), threeCourses);
  EXPECT_EQ(testing::directoryListing(elsewhere.path()), "scuola.inp\n");
  EXPECT_EQ(testing::readBytes(file), otherSchool);
  EXPECT_EQ(parseTimetable(testing::readBytes(run.workDirectory() + "/copia.inp"), "x").courses[1].hoursLeft, 5);
  EXPECT_EQ(loadTimetableFile(run.workDirectory() + "/orario-recupero.INP").courses[1].hoursLeft, 4);
}

// `orario DIR` works as `cd DIR && orario`: its CORSI.INP, and the typed
// names and the recovery file there.
TEST(StartingPoint, ADirectoryNamedOnTheCommandLineIsWhereTheEditorStarts) {
  const std::string otherSchool = otherSchoolFile();
  const Directory elsewhere(&otherSchool);
  TerminalRun run({.arguments = {elsewhere.path()}});
  editSaveAndEnd(run);
  EXPECT_EQ(testing::directoryListing(elsewhere.path()), "CORSI.INP\ncopia.inp\norario-recupero.INP\n");
  EXPECT_EQ(testing::readBytes(elsewhere.path() + "/CORSI.INP"), otherSchool);
  EXPECT_EQ(testing::directoryListing(run.workDirectory()), "CORSI.INP\n");
  EXPECT_EQ(loadTimetableFile(elsewhere.path() + "/orario-recupero.INP").courses[1].hoursLeft, 4);
}

TEST(StartingPoint, ADirectoryWithoutCorsiInpIsReportedAsTheCurrentOneWouldBe) {
  const Directory empty;
  TerminalRun run({.inputRedirected = true, .arguments = {empty.path()}});
  EXPECT_EQ(run.waitForExit(), 1);
  const std::vector<std::string> lines = linesOf(run.standardError());
  ASSERT_EQ(lines.size(), 2u) << run.standardError();
  EXPECT_EQ(lines[0], "File not found in readTimetableFile (CORSI.INP)");
  EXPECT_EQ(lines[1].rfind("Nessun CORSI.INP nella cartella " + empty.path() + ": copiane uno da ", 0), 0u) << lines[1];
}

// --- A timetable that cannot be used ---------------------------------------

// The report on the screen and on standard error stays as it was; standard
// error then explains it in Italian, naming the line, the field and what it
// must be, without a word of the program's insides.
TEST(BadTimetable, ReportIsFollowedOnStandardErrorByAnItalianExplanation) {
  const struct {
    const char* what;
    std::string file;
    std::string report;
    std::string explanation;
  } cases[] = {
      {"a colour past 31", replaced(threeCourses, "\"ITA\",1,1,6,14", "\"ITA\",1,1,6,40"),
       "Illegal function call in readTimetableFile (CORSI.INP, line 6)", "CORSI.INP, riga 6: colore 40, ammessi da 0 a 31"},
      // ING, on line 8, is taught in year 3.
      {"a year past the years", replaced(threeCourses, "3,5", "2,5"),
       "Subscript out of range in readTimetableFile (CORSI.INP, line 8)",
       "CORSI.INP, riga 8: anno 3 della sezione A, ma gli anni sono 2"},
      // "&&" on line 9, two of the 2 x 3 x 6 x 5 cells on lines 10 and 11.
      {"a cell block cut short", threeCourses.substr(0, threeCourses.size() - 2) + "&&\r\n 0 \r\n 0 \r\n",
       "Input past end of file in readTimetableFile (CORSI.INP, line 12)",
       "CORSI.INP, riga 12: il file finisce prima delle celle (ne mancano 178)"},
      {"only the first header", "Num Anni, Num; Ore; \r\n", "Input past end of file in readTimetableFile (CORSI.INP, line 2)",
       "CORSI.INP, riga 2: il file finisce prima del numero degli anni"},
      // Eight years of five lessons end on row (5 + 2) x 8 + 1.
      {"a timetable too large for 50 rows",
       replaced(threeCourses, "3,5", "8,5"), "Orario NON Gestibile", "CORSI.INP: servono 57 righe, al massimo 50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalRun run({.courseFile = c.file, .inputRedirected = true});
    EXPECT_EQ(run.waitForExit(), 1);
    EXPECT_EQ(run.standardError(), c.report + "\n" + c.explanation + "\n");
  }
}

// The report as it was, and right under it, before the wait for a key, the
// Italian explanation: the user reads what is wrong before the key.
TEST(BadTimetable, ReportAndItsItalianLineWaitForTheKeyOnTheScreen) {
  TerminalRun run({.courseFile = replaced(threeCourses, "\"ITA\",1,1,6,14", "\"ITA\",1,1,6,40")});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Hit any key to return to system"); })) << run.output();
  EXPECT_EQ(run.rowText(2).substr(0, 62), "Illegal function call in readTimetableFile (CORSI.INP, line 6)");
  EXPECT_EQ(run.rowText(3).substr(0, 47), "CORSI.INP, riga 6: colore 40, ammessi da 0 a 31");
  EXPECT_EQ(run.rowText(4).find_first_not_of(' '), std::string::npos) << run.rowText(4);
  EXPECT_EQ(run.rowText(5).substr(0, 31), "Hit any key to return to system");
  EXPECT_TRUE(run.running());
  run.send("x");
  EXPECT_EQ(run.waitForExit(), 1);
  EXPECT_EQ(run.standardError(),
            "Illegal function call in readTimetableFile (CORSI.INP, line 6)\n"
            "CORSI.INP, riga 6: colore 40, ammessi da 0 a 31\n");
}

// Started with no terminal at all, as from cron: the program says so.
TEST(BadTimetable, WithoutATerminalTheStopSaysToStartInOne) {
  const Directory directory(&threeCourses);
  const ProcessResult result =
      runProcess({ORARIO_BINARY}, {.directory = directory.path(), .withoutTerminal = true});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "Mouse non installato\nSTOP in startUp: nessun mouse\norario va avviato in un terminale\n");
}

// --- Names that hold control bytes ---------------------------------------------

// A name planted in a shared folder to take over whatever terminal shows
// it: ESC ] 0 ; ... BEL would set the window's title.
const std::string hostileName = "\x1b]0;x\a.INP";
const std::string hostileShown = "\\x1b]0;x\\x07.INP";

TEST(HostileName, ItsControlBytesReachStandardErrorEscaped) {
  Directory directory;
  std::ofstream(directory.path() + "/vuoto" + hostileName, std::ios::binary) << "";
  const OptionCase cases[] = {
      {{hostileName}, 2, "", misuseSaying("argomento sconosciuto: " + hostileShown + " (né un file né una cartella)")},
      {{"--" + hostileName}, 2, "", misuseSaying("argomento sconosciuto: --" + hostileShown)},
      {{"--csv", hostileName}, 1, "",
       "File not found in readTimetableFile (" + hostileShown + ")\n" + hostileShown + ": file non trovato\n"},
      {{"--html", "vuoto" + hostileName}, 1, "",
       "Input past end of file in readTimetableFile (vuoto" + hostileShown + ", line 1)\nvuoto" + hostileShown +
           ", riga 1: il file è vuoto\n"},
      // The C1 control CSI, in UTF-8 and as the one byte of an 8-bit terminal.
      {{"a\xc2\x9b" "2Jb"}, 2, "", misuseSaying("argomento sconosciuto: a\\xc2\\x9b2Jb (né un file né una cartella)")},
      {{"a\x9b" "2Jb"}, 2, "", misuseSaying("argomento sconosciuto: a\\x9b2Jb (né un file né una cartella)")},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ProcessResult result = runOrario(c.arguments, directory);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, c.errors);
  }
}

// The editor started in a folder of such a name without a CORSI.INP, and
// on a bad file of such a name: the screen and standard error show the
// name escaped, and not one byte of the title sequence reaches the terminal.
TEST(HostileName, TheEditorsFirstScreenShowsItEscaped) {
  Directory directory;
  const std::string folder = directory.path() + "/" + hostileName;
  std::filesystem::create_directory(folder);
  std::ofstream(folder + "/CORSI" + hostileName, std::ios::binary) << "\x1a";
  const std::string folderShown = directory.path() + "/" + hostileShown;
  const struct {
    std::vector<std::string> arguments;
    std::string report;
    std::string italian;
  } cases[] = {
      {{folder}, "File not found in readTimetableFile (CORSI.INP)",
       "Nessun CORSI.INP nella cartella " + folderShown + ": copiane uno da "},
      {{"--", folder + "/CORSI" + hostileName}, "Input past end of file in readTimetableFile (" + folderShown + "/CORSI" + hostileShown + ", line 1)",
       folderShown + "/CORSI" + hostileShown + ", riga 1: il file è senza dati: il primo byte è Ctrl-Z, il segno della loro fine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    TerminalRun run({.courseFile = std::nullopt, .arguments = c.arguments});
    ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Hit any key to return to system"); })) << run.output();
    EXPECT_TRUE(run.screenShows(c.report.substr(0, 40))) << run.output();
    EXPECT_TRUE(run.screenShows(c.italian.substr(0, 32))) << run.output();
    EXPECT_TRUE(run.screenShows(hostileShown)) << run.output();
    run.send("x");
    EXPECT_EQ(run.waitForExit(), 1);
    EXPECT_EQ(run.output().find("\x1b]0;x"), std::string::npos);
    EXPECT_EQ(run.output().find('\a'), std::string::npos);
    const std::vector<std::string> lines = linesOf(run.standardError());
    ASSERT_EQ(lines.size(), 2u) << run.standardError();
    EXPECT_EQ(lines[0], c.report);
    EXPECT_EQ(lines[1].rfind(c.italian, 0), 0u) << lines[1];
  }
}

// "--" ends the options: the editor starts on a file whose name begins with "-".
TEST(StartingPoint, AFileAfterTheEndOfTheOptionsIsTheTimetable) {
  const std::string otherSchool = otherSchoolFile();
  Directory directory;
  std::ofstream(directory.path() + "/-a.INP", std::ios::binary) << otherSchool;
  TerminalRun run({.courseFile = std::nullopt, .arguments = {"--", "-a.INP"}, .startIn = directory.path()});
  ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::courseRow(1), layout::courseNameColumn, 3) == "LAT"; }))
      << run.output();
  run.send("\033");
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(run.standardError(), "");
  const ProcessResult csv = runOrario({"--csv", "--", "-a.INP"}, directory);
  EXPECT_EQ(csv.status, 0);
  EXPECT_TRUE(startsWith(csv.output, "sezione,anno,giorno,ora,corso\r\n")) << csv.output;
}

}  // namespace
}  // namespace orario::e2e
