// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers of a timetable file through the real program: started on,
// read with "Leggi File", saved with "Salva File", kept in the recovery file
// and read by the exports, byte for byte; a file without teachers is saved
// as before; a malformed teachers block refused at its line.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "../support/file_test_support.h"
#include "dialogue.h"
#include "files/timetable_file.h"
#include "largest_timetable.h"
#include "process_run.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;

std::string demoBytes() { return testing::readBytes(ORARIO_SOURCE_DIR "/examples/CORSI.INP"); }

// The demo's teachers, from their marker line to the end of the file.
std::string teachersOf(const std::string& file) {
  const std::size_t marker = file.find("\r\n&&DOCENTI\r\n");
  return marker == std::string::npos ? "" : file.substr(marker + 2);
}

// Line `number` (1-based) of a CR LF text replaced.
std::string withLine(std::string text, int number, const std::string& line) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find("\r\n", start) + 2;
  return text.replace(start, text.find("\r\n", start) - start, line);
}

// Another school's teachers, read after the demo: the three courses with
// every cell free, two teachers, one of them off on Wednesday.
std::string otherSchool() {
  std::string file = threeCourses.substr(0, threeCourses.size() - 2) + "&&\r\n";
  for (int cell = 0; cell < 2 * 3 * 6 * 5; ++cell) file += " 0 \r\n";
  return file +
         "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"Istituto Comprensivo Nord\",\"2027/28\"\r\nNumero Docenti\r\n 2 \r\n"
         "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n\"Galli Pietro\",2,1,3,1,3,0\r\n\"Neri Sofia\",1,2,0\r\n";
}

void save(TerminalRun& run, const std::string& name) {
  run.press(buttonColumn, layout::saveButton.labelRow());
  answer(run, "File ? ", name);
  answer(run, "Uscita DOS (s/n) ? ", "n");
  // On 50 rows the course list goes on beside the status line.
  ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::dialogueRow, 1, 16) == "     Nullo      "; }))
      << run.rowText(layout::dialogueRow);
  run.readUntilQuiet();
}

// ITA of 1ª A into Monday's 2nd hour, free in the demo: line 22 of the
// file (7 + 14 courses + 1), and ITA's hours left on line 6 go from 2 to 1.
void placeItaOnMonday(TerminalRun& run) {
  const TimetableModel demo = parseTimetable(demoBytes(), "CORSI.INP");
  const int row = cellPosition(demo, Section::A, Slot{int16(1), 1, int16(2)}).row;
  const int column = cellColumn(Section::A, 1);
  run.press(layout::courseNameColumn, layout::courseRow(1));
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 16) == "  Inserimento   "; })) << run.rowText(25);
  run.press(column, row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(row, column, 3) == "ITA" && run.text(25, 1, 16) == "     Nullo      "; }))
      << run.rowText(row);
  run.readUntilQuiet();
}

std::string demoWithIta() { return withLine(withLine(demoBytes(), 6, "\"ITA\",1,0,1,14"), 22, " 1 "); }

TEST(TeachersFile, TheDemoSavedIsTheDemoAndAnEditOrItsUndoKeepsItsTeachers) {
  ASSERT_NE(teachersOf(demoBytes()), "");
  TerminalRun run({.courseFile = demoBytes()});
  waitForFirstScreen(run);
  save(run, "copia.inp");
  EXPECT_EQ(testing::readBytes(run.workDirectory() + "/copia.inp"), demoBytes());

  placeItaOnMonday(run);
  save(run, "dopo.inp");
  const std::string after = testing::readBytes(run.workDirectory() + "/dopo.inp");
  EXPECT_EQ(after, demoWithIta());
  EXPECT_EQ(teachersOf(after), teachersOf(demoBytes()));

  // Taken back with Ctrl-Z, the lesson goes and the teachers stay.
  const TimetableModel demo = parseTimetable(demoBytes(), "CORSI.INP");
  run.send("\x1a");
  ASSERT_TRUE(run.waitUntil([&] { return run.text(cellPosition(demo, Section::A, Slot{int16(1), 1, int16(2)}).row, cellColumn(Section::A, 1), 3) == "   "; }));
  save(run, "annullato.inp");
  EXPECT_EQ(testing::readBytes(run.workDirectory() + "/annullato.inp"), demoBytes());
}

TEST(TeachersFile, AnotherSchoolReadWithLeggiFileIsSavedBackByteForByte) {
  TerminalRun run({.courseFile = demoBytes()});
  waitForFirstScreen(run);
  testing::writeBytes(run.workDirectory() + "/altra.inp", otherSchool());
  run.press(buttonColumn, layout::loadButton.labelRow());
  answer(run, "File ? ", "altra.inp");
  ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::courseRow(1), layout::courseNameColumn, 3) == "ITA" &&
                                         run.text(layout::courseRow(3), layout::courseNameColumn, 3) == "ING" &&
                                         run.text(layout::courseRow(4), layout::courseNameColumn, 3) == "   "; }))
      << run.rowText(layout::courseRow(4));
  run.readUntilQuiet();
  save(run, "copia.inp");
  EXPECT_EQ(testing::readBytes(run.workDirectory() + "/copia.inp"), otherSchool());
}

// Saved and read as the Parts' format always was: the demo school without
// its teachers, its empty school, a hand-typed file without cells (saved
// with them, as the writer always writes them), and the largest timetable.
TEST(TeachersFile, AFileWithoutTeachersIsSavedAsBefore) {
  const std::string demo = demoBytes();
  const std::string withoutTeachers = demo.substr(0, demo.size() - teachersOf(demo).size());
  std::string threeWithCells = threeCourses.substr(0, threeCourses.size() - 2) + "&&\r\n";
  for (int cell = 0; cell < 2 * 3 * 6 * 5; ++cell) threeWithCells += " 0 \r\n";
  const struct {
    const char* what;
    std::string file;
    std::string saved;
    int rows;
  } cases[] = {
      {"the demo without its teachers", withoutTeachers, withoutTeachers, 25},
      {"the empty school", testing::readBytes(ORARIO_SOURCE_DIR "/examples/VUOTO.INP"),
       testing::readBytes(ORARIO_SOURCE_DIR "/examples/VUOTO.INP"), 25},
      {"three courses, no cells", threeCourses, threeWithCells, 25},
      {"the largest timetable", formatTimetable(largestTimetable()), formatTimetable(largestTimetable()), 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(teachersOf(c.file), "");
    TerminalRun run({.rows = c.rows, .courseFile = c.file});
    ASSERT_TRUE(run.waitUntil([&] { return run.rowText(1).find("Corso Ore") != std::string::npos; })) << run.output();
    run.readUntilQuiet();
    save(run, "copia.inp");
    EXPECT_EQ(testing::readBytes(run.workDirectory() + "/copia.inp"), c.saved);
  }
}

TEST(TeachersFile, TheRecoveryFileKeepsTheTeachers) {
  TerminalRun run({.courseFile = demoBytes()});
  waitForFirstScreen(run);
  placeItaOnMonday(run);
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), 128 + SIGTERM);
  EXPECT_EQ(run.standardError(), "Orario salvato in orario-recupero.INP\n");
  EXPECT_EQ(testing::readBytes(run.workDirectory() + "/orario-recupero.INP"), demoWithIta());
}

// Bianchi Luca, the demo's second teacher on line 208, given a seventh day.
std::string demoWithASeventhDay() {
  std::string bad = demoBytes();
  const std::string record = "\"Bianchi Luca\",3,2,7,9,1,6,0";
  return bad.replace(bad.find(record), record.size(), "\"Bianchi Luca\",3,2,7,9,1,7,0");
}

TEST(TeachersFile, AMalformedBlockIsRefusedAtStartAndByLeggiFileAtItsLine) {
  {
    TerminalRun run({.courseFile = demoWithASeventhDay(), .inputRedirected = true});
    EXPECT_EQ(run.waitForExit(), 1);
    EXPECT_EQ(run.standardError(),
              "Subscript out of range in readTimetableFile (CORSI.INP, line 208)\n"
              "CORSI.INP, riga 208: docente 2 (Bianchi Luca), giorno 7, ammessi da 1 (lunedì) a 6 (sabato)\n");
  }
  TerminalRun run({.courseFile = demoBytes()});
  waitForFirstScreen(run);
  testing::writeBytes(run.workDirectory() + "/rotto.inp", demoWithASeventhDay());
  const std::string before = run.rowText(3);
  run.press(buttonColumn, layout::loadButton.labelRow());
  answer(run, "File ? ", "rotto.inp");
  const std::string said = "Lettura non riuscita: rotto.inp, riga 208: valore non ammesso";
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 2 && run.text(25, 1, int(said.size())) == said; }))
      << run.rowText(25) << run.bells();
  EXPECT_EQ(run.rowText(3), before);
}

// The exports read the teachers' block and print the demo as without it.
TEST(TeachersFile, TheExportsReadAFileWithTeachers) {
  testing::ScratchDirectory scratch;
  const std::string demo = demoBytes();
  std::filesystem::create_directory("con");
  std::filesystem::create_directory("senza");
  testing::writeBytes("con/CORSI.INP", demo);
  testing::writeBytes("senza/CORSI.INP", demo.substr(0, demo.size() - teachersOf(demo).size()));
  // The same lessons; the teachers only where the file has them: a last
  // column of the lesson list, a page for each teacher and the school's
  // heading atop the printed pages.
  const struct {
    const char* option;
    const char* withOnly;
  } cases[] = {{"--csv", ",docenti\r\n"}, {"--html", "<h1>Rossi Maria</h1>"},
               {"--html", "<p class=\"intestazione\">Scuola Media G. Verdi, a.s. 2026/27</p>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const ProcessResult with = runProcess({ORARIO_BINARY, c.option}, {.directory = "con"});
    const ProcessResult without = runProcess({ORARIO_BINARY, c.option}, {.directory = "senza"});
    EXPECT_EQ(with.status, 0) << with.errors;
    EXPECT_EQ(with.errors, "");
    EXPECT_EQ(without.status, 0) << without.errors;
    EXPECT_NE(with.output.find(c.withOnly), std::string::npos);
    EXPECT_EQ(without.output.find(c.withOnly), std::string::npos);
  }
  // The lesson list with its last column taken away is the one without teachers.
  const std::string with = runProcess({ORARIO_BINARY, "--csv"}, {.directory = "con"}).output;
  std::string lessons;
  for (std::size_t start = 0; start < with.size();) {
    const std::size_t end = with.find("\r\n", start);
    const std::string line = with.substr(start, end - start);
    lessons += line.substr(0, line.rfind(',')) + "\r\n";
    start = end + 2;
  }
  EXPECT_EQ(lessons, runProcess({ORARIO_BINARY, "--csv"}, {.directory = "senza"}).output);
}

// --- Conflicts from outside ---------------------------------------------------

// The three courses with lessons placed as a file edited elsewhere may
// place them: ITA (with its twin in 1ª B) and MAT both Rossi Maria's on
// Monday at the 2nd hour, ITA again at the 4th; with `neri`, ING is Neri
// Sofia's, who is off on Saturdays and on Tuesdays at the 3rd hour, and it
// stands at both. Cells are counted from line 10, hour fastest.
std::string clashingSchool(bool neri) {
  std::string file = "Num Anni, Num; Ore; \r\n3,5\r\nNumero Corsi\r\n 3 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
                     "\"ITA\",1,1,4,14\r\n\"MAT\",2,0,3,11\r\n" +
                     std::string(neri ? "\"ING\",3,0,1,10\r\n" : "\"ING\",3,0,3,10\r\n") + "&&\r\n";
  for (int cell = 0; cell < 2 * 3 * 6 * 5; ++cell) {
    const bool ita = cell == 1 || cell == 3 || cell == 91 || cell == 93;
    const bool ing = neri && (cell == 67 || cell == 85);
    file += ita ? " 1 \r\n" : cell == 31 ? " 2 \r\n" : ing ? " 3 \r\n" : " 0 \r\n";
  }
  file += "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n" + std::string(neri ? " 2 " : " 1 ") +
          "\r\nNome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n\"Rossi Maria\",2,1,2,0\r\n";
  if (neri) file += "\"Neri Sofia\",1,3,2,2,3,6,0\r\n";
  return file;
}

const std::string clashNotice = "Attenzione: 2 lezioni in conflitto, la prima Rossi Maria lunedì 2ª ora";

// Row 25 holds the notice, white on red, to its end.
void expectClashNotice(const TerminalRun& run) {
  EXPECT_EQ(run.rowText(25), clashNotice + std::string(80 - 70, ' '));
  for (const int column : {1, 40, 80}) {
    EXPECT_EQ(run.cell(25, column).foreground, 15) << column;
    EXPECT_EQ(run.cell(25, column).background, 1) << "the terminal's red, at " << column;
  }
}

TEST(TeacherConflicts, AFileWithConflictsLoadsAsItIsAndRow25SaysHowManyAndTheFirst) {
  TerminalRun run({.courseFile = clashingSchool(false)});
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 11) == "Attenzione:"; })) << run.rowText(25);
  run.readUntilQuiet();
  expectClashNotice(run);
  EXPECT_EQ(run.bells(), 0);
  // Both lessons where the file put them: 1ª A and 2ª A, Monday's 2nd hour.
  const TimetableModel model = parseTimetable(clashingSchool(false), "CORSI.INP");
  const int monday = cellColumn(Section::A, 1);
  EXPECT_EQ(run.text(cellPosition(model, Section::A, Slot{int16(1), 1, int16(2)}).row, monday, 3), "ITA");
  EXPECT_EQ(run.text(cellPosition(model, Section::A, Slot{int16(2), 1, int16(2)}).row, monday, 3), "MAT");
  EXPECT_EQ(run.text(cellPosition(model, Section::A, Slot{int16(1), 1, int16(4)}).row, monday, 3), "ITA");
  // A key puts the row back as the first screen left it: blank.
  run.send("x");
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 11) != "Attenzione:"; })) << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_EQ(run.rowText(25).substr(0, 29), std::string(29, ' '));

  // Saved, it is the same file: nothing was mended.
  save(run, "copia.inp");
  EXPECT_EQ(testing::readBytes(run.workDirectory() + "/copia.inp"), clashingSchool(false));
}

TEST(TeacherConflicts, LeggiFileOfAFileWithConflictsSaysSoToo) {
  TerminalRun run({.courseFile = demoBytes()});
  waitForFirstScreen(run);
  EXPECT_EQ(run.text(25, 1, 11), std::string(11, ' ')) << "the demo has no conflict";
  testing::writeBytes(run.workDirectory() + "/conflitti.inp", clashingSchool(false));
  run.press(buttonColumn, layout::loadButton.labelRow());
  answer(run, "File ? ", "conflitti.inp");
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 11) == "Attenzione:"; })) << run.rowText(25);
  run.readUntilQuiet();
  expectClashNotice(run);
  // A press does its own work once the notice has gone: MAT is chosen.
  run.press(layout::courseNameColumn, layout::courseRow(2));
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 16) == "  Inserimento   "; })) << run.rowText(25);
}

TEST(TeacherConflicts, VerificaPrintsEachConflictThenEachTeachersWeekAndExitsOneOnAConflict) {
  testing::ScratchDirectory scratch;
  testing::writeBytes("conflitti.inp", clashingSchool(true));
  testing::writeBytes("CORSI.INP", demoBytes());
  testing::writeBytes("senza.inp", threeCourses);
  testing::writeBytes("rotto.inp", demoWithASeventhDay());
  const ProcessResult clash = runProcess({ORARIO_BINARY, "--verifica", "conflitti.inp"});
  EXPECT_EQ(clash.status, 1);
  EXPECT_EQ(clash.errors, "");
  EXPECT_EQ(clash.output,
            "lunedì 2ª ora, 1ª A ITA: Rossi Maria è anche in 2ª A con MAT\n"
            "lunedì 2ª ora, 2ª A MAT: Rossi Maria è anche in 1ª A con ITA\n"
            "martedì 3ª ora, 3ª A ING: Neri Sofia non è disponibile il martedì alla 3ª ora\n"
            "sabato 1ª ora, 3ª A ING: Neri Sofia non è disponibile il sabato\n"
            "4 lezioni in conflitto\n"
            "Rossi Maria: 2 ore, 1 buca; lunedì 2 ore e 1 buca, martedì libero, mercoledì libero, giovedì libero, "
            "venerdì libero, sabato libero\n"
            "Neri Sofia: 2 ore, nessuna buca; lunedì libero, martedì 1 ora, mercoledì libero, giovedì libero, "
            "venerdì libero, sabato 1 ora\n");

  // The demo, CORSI.INP when no file is named: no conflict, status 0.
  const ProcessResult demo = runProcess({ORARIO_BINARY, "--verifica"});
  EXPECT_EQ(demo.status, 0);
  EXPECT_EQ(demo.output,
            "Nessuna lezione in conflitto\n"
            "Rossi Maria: 6 ore, 1 buca; lunedì 1 ora, martedì 1 ora, mercoledì 2 ore e 1 buca, giovedì 1 ora, "
            "venerdì libero, sabato 1 ora\n"
            "Bianchi Luca: 7 ore, 1 buca; lunedì 1 ora, martedì 1 ora, mercoledì 2 ore e 1 buca, giovedì 1 ora, "
            "venerdì 2 ore, sabato libero\n"
            "Ferrè Anna: 3 ore, nessuna buca; lunedì 1 ora, martedì 1 ora, mercoledì libero, giovedì 1 ora, "
            "venerdì libero, sabato libero\n"
            "Esposito Giulia: 8 ore, nessuna buca; lunedì 2 ore, martedì 1 ora, mercoledì 1 ora, giovedì 2 ore, "
            "venerdì 1 ora, sabato 1 ora\n"
            "Colombo Marco: 4 ore, nessuna buca; lunedì 1 ora, martedì 1 ora, mercoledì libero, giovedì libero, "
            "venerdì 1 ora, sabato 1 ora\n");

  const ProcessResult without = runProcess({ORARIO_BINARY, "--verifica", "senza.inp"});
  EXPECT_EQ(without.status, 0);
  EXPECT_EQ(without.output, "Nessuna lezione in conflitto\nNessun docente nel file\n");

  const ProcessResult broken = runProcess({ORARIO_BINARY, "--verifica", "rotto.inp"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.output, "");
  EXPECT_EQ(broken.errors,
            "Subscript out of range in readTimetableFile (rotto.inp, line 208)\n"
            "rotto.inp, riga 208: docente 2 (Bianchi Luca), giorno 7, ammessi da 1 (lunedì) a 6 (sabato)\n");
}

}  // namespace
}  // namespace orario::e2e
