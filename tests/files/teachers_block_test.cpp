// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' block after the cells of a timetable file: what the writer
// writes, what the reader takes, and the malformed blocks it refuses, each
// at its line and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"
#include "test_support.h"

namespace orario {
namespace {

// The worked example of the file format: two years of three hours, ITA in
// 1ª A on Monday at the 1st hour and its twin in 2ª B; 80 lines.
std::string cellsFile() {
  std::string text =
      "Num Anni, Num; Ore; \r\n2,3\r\nNumero Corsi\r\n 2 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
      "\"ITA\",1,2,1,14\r\n\"MAT\",2,0,3,11\r\n&&\r\n";
  for (int line = 9; line <= 80; ++line) text += line == 9 || line == 63 ? " 1 \r\n" : " 0 \r\n";
  return text;
}

TimetableModel cellsModel() { return testing::workedExampleModel(); }

TimetableModel withTeachers() {
  TimetableModel m = cellsModel();
  m.school = {"Scuola Media G. Verdi", "2026/27"};
  // A teacher is a name, course numbers and hours off as day and hour. Hour 0 stands for the whole
  // day, so {6, 0} is all of Saturday and {1, 2} is Monday's 2nd hour.
  m.teachers = {{"Rossi Maria", {1, 2}, {}}, {"Ferrè Anna", {1}, {{1, 2}, {6, 0}}}};
  return m;
}

// Lines 81 to 88; è is 0x8A in code page 437.
const std::string block =
    "&&DOCENTI\r\n"
    "Scuola, Anno Scolastico\r\n"
    "\"Scuola Media G. Verdi\",\"2026/27\"\r\n"
    "Numero Docenti\r\n"
    " 2 \r\n"
    "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n"
    "\"Rossi Maria\",2,1,2,0\r\n"
    "\"Ferr\x8A Anna\",1,1,2,1,2,6,0\r\n";

TEST(TeachersBlock, FollowsTheCellsOnlyWhenThereAreTeachersOrSchoolWords) {
  // A timetable with no teachers and no school words must give the cells alone, byte for byte.
  EXPECT_EQ(formatTimetable(cellsModel()), cellsFile());
  // Writer and reader are each held against the fixed text. A round trip alone would miss a
  // mistake that both make in the same way.
  EXPECT_EQ(formatTimetable(withTeachers()), cellsFile() + block);
  EXPECT_EQ(parseTimetable(cellsFile() + block, "X.INP"), withTeachers());

  TimetableModel schoolOnly = cellsModel();
  // One school word is enough to bring the block. Its count is then 0, and the heading of the
  // records is still written with nothing after it.
  schoolOnly.school.year = "2026/27";
  const std::string schoolBlock =
      "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"2026/27\"\r\nNumero Docenti\r\n 0 \r\n"
      "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n";
  EXPECT_EQ(formatTimetable(schoolOnly), cellsFile() + schoolBlock);
  EXPECT_EQ(parseTimetable(cellsFile() + schoolBlock, "X.INP"), schoolOnly);

  TimetableModel idle = cellsModel();
  // A teacher with no courses and no hours off still gets both counts, each 0, because the reader
  // needs the second count to know where the record ends.
  idle.teachers = {{"Bianchi Luca", {}, {}}};
  EXPECT_EQ(formatTimetable(idle), cellsFile() + "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n"
                                                  " 1 \r\nNome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n"
                                                  "\"Bianchi Luca\",0,0\r\n");
  EXPECT_EQ(parseTimetable(formatTimetable(idle), "X.INP"), idle);
}

// What a reader of the cells alone leaves unread stays unread: any other
// line after the cells, or none, is a file without teachers.
TEST(TeachersBlock, AnythingElseAfterTheCellsIsAFileWithoutTeachers) {
  // Near misses of the marker: without its "&&", with a comma after it, with a tab before it
  // (blanks would be accepted, as the block typed by hand shows), and a whole good block behind
  // 0x1A, the DOS end-of-file character.
  for (const std::string& after : {std::string(""), std::string("\r\n"), std::string("DOCENTI\r\n \"Rossi\",0,0\r\n"),
                                   std::string("&&DOCENTI,\r\n"), std::string("\t&&DOCENTI\r\n"),
                                   std::string("\x1A") + block}) {
    EXPECT_EQ(parseTimetable(cellsFile() + after, "X.INP"), cellsModel()) << after;
  }
  // Nor is a block looked for in a file without cells.
  const std::string noCells = cellsFile().substr(0, cellsFile().find("&&")) + "\r\n" + block;
  EXPECT_TRUE(parseTimetable(noCells, "X.INP").teachers.empty());
  // Lines after the block are not read either.
  EXPECT_EQ(parseTimetable(cellsFile() + block + "\"Verdi Anna\",0,0\r\nanything\r\n", "X.INP"), withTeachers());
}

// Typed by hand: blanks round the marker and the fields, names without
// quotes, a record over two lines, LF line ends, courses in any order and
// hours off repeated. The writer's form comes back at the next save.
TEST(TeachersBlock, ReadsABlockTypedByHand) {
  // The three heading lines are free text. In the last record the course list ends with the line,
  // and the next line holds a count of 3 and the pairs 6,0, 1,2 and 6,0. Reading sorts them and
  // drops the repeat, which leaves {1, 2} and {6, 0}; the courses 2, 1 become 1, 2. Blanks inside
  // the quotes are trimmed from the name as well.
  const std::string typed =
      "  &&DOCENTI \nscuola e anno\n Scuola Media G. Verdi , 2026/27\nDocenti\n2\nNome...\n"
      "Rossi Maria, 2, 2, 1, 0\n"
      "\"  Ferr\x8A Anna  \", 1, 1\n 3, 6, 0, 1, 2, 6, 0\n";
  const TimetableModel read = parseTimetable(cellsFile() + typed, "X.INP");
  EXPECT_EQ(read, withTeachers());
  EXPECT_EQ(formatTimetable(read), cellsFile() + block);
}

// Each refusal is checked in two forms: the error text with its place, and the Italian line that
// explains it to the user.
struct BadBlock {
  const char* what;
  std::string block;
  std::string failure;
  std::string explanation;
};

// A block that is accepted gives the single word "loaded", which can never equal the expected
// pair. Both texts are returned together, so a mismatch shows them side by side.
std::vector<std::string> refusal(const std::string& bytes) {
  try {
    parseTimetable(bytes, "CORSI.INP");
  } catch (const TimetableReadFailure& failure) {
    return {failure.what(), explanationLine(failure.error())};
  }
  return {"loaded"};
}

TEST(TeachersBlock, RefusesAMalformedBlockAtItsLineAndField) {
  const std::string head = "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n";
  const std::string records = head + " 2 \r\nNome\r\n";
  const auto at = [](const std::string& text, int line) {
    return text + " in readTimetableFile (CORSI.INP, line " + std::to_string(line) + ")";
  };
  const auto line = [](int number, const std::string& text) { return "CORSI.INP, riga " + std::to_string(number) + ": " + text; };
  const std::string pastEnd = "Input past end of file";
  const std::string range = "Subscript out of range";
  const std::string badName = "Illegal function call";
  const std::string ends = "il file finisce nel blocco dei docenti, prima ";
  const std::vector<BadBlock> cases = {
      {"the marker alone", "&&DOCENTI\r\n", at(pastEnd, 82), line(82, ends + "della riga \"Scuola, Anno Scolastico\"")},
      {"no school year", "&&DOCENTI\r\nScuola\r\n\"Verdi\"\r\n", at(pastEnd, 84), line(84, ends + "dell'anno scolastico")},
      {"no count", head, at(pastEnd, 85), line(85, ends + "del numero dei docenti")},
      {"a negative count", head + "-1\r\nNome\r\n", at(range, 85), line(85, "numero dei docenti -1, non può essere negativo")},
      {"a count past the numbers", head + "40000\r\n", at("Overflow", 85),
       line(85, "numero dei docenti fuori dai limiti dei numeri (da -32768 a 32767)")},
      {"an hour past the numbers", records + "\"Rossi Maria\",0,1,6,99999\r\n", at("Overflow", 87),
       line(87, "docente 1 (Rossi Maria), ora fuori dai limiti dei numeri (da -32768 a 32767)")},
      {"a teacher missing", records + "\"Rossi Maria\",0,0\r\n", at(pastEnd, 88),
       line(88, ends + "del docente 2 (ne manca 1)")},
      {"no record at all", records, at(pastEnd, 87), line(87, ends + "del docente 1 (ne mancano 2)")},
      {"a course missing", records + "\"Rossi Maria\",2,1", at(pastEnd, 87),
       line(87, ends + "dei corsi del docente 1 (Rossi Maria) (ne manca 1)")},
      {"no hours off count", records + "\"Rossi Maria\",1,1\r\n", at(pastEnd, 88),
       line(88, ends + "del numero delle ore non disponibili del docente 1 (Rossi Maria)")},
      {"an hour off cut short", records + "\"Rossi Maria\",1,1,2,1,2,6", at(pastEnd, 87),
       line(87, ends + "delle ore non disponibili del docente 1 (Rossi Maria) (ne manca 1)")},
      {"more courses than the file has", records + "\"Rossi Maria\",3,1,2,1,0\r\n", at(range, 87),
       line(87, "docente 1 (Rossi Maria), numero dei corsi 3, ammessi da 0 a 2")},
      {"a course the file does not have", records + "\"Rossi Maria\",1\r\n3,0\r\n", at(range, 88),
       line(88, "docente 1 (Rossi Maria), corso 3, ammessi da 1 a 2")},
      {"course 0", records + "\"Rossi Maria\",1,0,0\r\n", at(range, 87),
       line(87, "docente 1 (Rossi Maria), corso 0, ammessi da 1 a 2")},
      {"too many hours off", records + "\"Rossi Maria\",0,25\r\n", at(range, 87),
       line(87, "docente 1 (Rossi Maria), numero delle ore non disponibili 25, ammessi da 0 a 24")},
      {"a seventh day", records + "\"Rossi Maria\",0,1,7,0\r\n", at(range, 87),
       line(87, "docente 1 (Rossi Maria), giorno 7, ammessi da 1 (lunedì) a 6 (sabato)")},
      {"an hour past the day", records + "\"Rossi Maria\",0,1,6,4\r\n", at(range, 87),
       line(87, "docente 1 (Rossi Maria), ora 4, ammesse da 0 (tutto il giorno) a 3")},
      {"a negative hour", records + "\"Rossi Maria\",0,1,6,-1\r\n", at(range, 87),
       line(87, "docente 1 (Rossi Maria), ora -1, ammesse da 0 (tutto il giorno) a 3")},
      {"an empty name", records + "\"  \",0,0\r\n", at(badName, 87), line(87, "docente 1: il nome è vuoto")},
      {"a name too long", records + "\"" + std::string(30, 'a') + "\x8A\",0,0\r\n", at(badName, 87),
       line(87, "docente 1: il nome ha 31 caratteri, al massimo 30")},
      {"a name over two lines", records + "\"Rossi\r\nMaria\",0,0\r\n", at(badName, 87),
       line(87, "docente 1: il nome contiene un carattere di controllo")},
      {"a name with a quote", records + "Rossi \"Mary\",0,0\r\n", at(badName, 87),
       line(87, "docente 1: il nome contiene le virgolette")},
      {"a name twice", records + "\"Rossi Maria\",0,0\r\nRossi Maria,1,1,0\r\n", at(badName, 88),
       line(88, "docente 2: il nome \"Rossi Maria\" è già del docente 1")},
      {"a name whose quote never closes", records + "\"Rossi Maria,0,0\r\n", at(pastEnd, 88),
       line(87, "il testo apre le virgolette e non le chiude")},
      {"a school name too long", "&&DOCENTI\r\nScuola\r\n\"" + std::string(61, 's') + "\",\"\"\r\n", at(badName, 83),
       line(83, "il nome della scuola ha 61 caratteri, al massimo 60")},
      {"a school year too long", "&&DOCENTI\r\nScuola\r\n\"\",\"" + std::string(21, '2') + "\"\r\n", at(badName, 83),
       line(83, "l'anno scolastico ha 21 caratteri, al massimo 20")},
  };
  for (const BadBlock& c : cases) {
    SCOPED_TRACE(c.what);
    // The cells before each block are good, so the refusal can come only from the block, and its
    // line numbers start from 81.
    EXPECT_EQ(refusal(cellsFile() + c.block), (std::vector<std::string>{c.failure, c.explanation}));
  }
}

}  // namespace
}  // namespace orario
