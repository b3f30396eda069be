// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/timetable_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "files/timetable_file_errors.h"
#include "test_support.h"

namespace orario {
namespace {

// Tests the text form of a timetable in both directions: formatTimetable turns a model into bytes
// and parseTimetable turns bytes back into a model or throws. The small builders below assemble
// models and matching file texts from the same two courses, so a test can compare written bytes
// with expected ones, or a parsed model with an expected one. Tables of cases then cover
// hand-written variants that must load and malformed files that must be refused with a report, an
// explanation and a short reason. The last tests try the size limits from both sides. Course
// numbers, years, days, hours and sections count from 1, and a cell of 0 is free.
struct Cell {
  int section, year, day, hour;
  int16 course;
};

// Builds a model of the given sizes and places the listed lessons in it. Without a cell list no
// lessons are placed, which is what a file without the cell marker must load as.
TimetableModel modelOf(int years, int hours, const std::vector<Course>& courses, const std::vector<Cell>& cells = {}) {
  TimetableModel model = testing::makeModel(years, hours, courses);
  // The argument order differs from the field order of Cell: the section comes first in the struct
  // but fourth in set(). Both are plain ints, so a swap would compile and put the lesson in
  // another place.
  for (const Cell& c : cells) model.timetable.set(c.year, c.day, c.hour, c.section, c.course);
  return model;
}

// After the name come the year in section A, the year in section B, the hours left and the colour.
// ITA therefore belongs to year 1 of section A and year 2 of section B, which is why the worked
// example places it in both.
const Course ita{"ITA", 1, 2, 1, 14};
// The 0 means that no year of section B has this course. MAT appears in no cell of the worked
// example, so its 3 hours are still to be placed.
const Course mat{"MAT", 2, 0, 3, 11};

// Two years of three hours, ITA on Monday hour 1 of year 1 and of its twin.
TimetableModel workedExample() { return modelOf(2, 3, {ita, mat}, {{1, 1, 1, 1, 1}, {2, 2, 1, 1, 1}}); }
// Same sizes and courses as the worked example but with free cells: the expected result when the
// line after the records is not accepted as the marker and the cell lines are left unread.
TimetableModel workedExampleWithoutCells() { return modelOf(2, 3, {ita, mat}); }

const std::string header =
    "Num Anni, Num; Ore; \r\n"
    "2,3\r\n"
    "Numero Corsi\r\n"
    " 2 \r\n"
    "Den, Cur A, Cur B, Num Ore, Colore\r\n";
const std::string records =
    "\"ITA\",1,2,1,14\r\n"
    "\"MAT\",2,0,3,11\r\n";

// The 72 cell lines of the worked example, each ended by `end`; lines 9 and
// 63 of the file hold course 1.
std::string cellLines(const std::string& end = "\r\n", const std::string& free = " 0 ", const std::string& one = " 1 ") {
  std::string text;
  for (int line = 9; line <= 80; ++line) text += (line == 9 || line == 63 ? one : free) + end;
  return text;
}

std::string workedExampleFile() { return header + records + "&&\r\n" + cellLines(); }

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, because it would be found at every
  // position and the loop would not end.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// The text from the start of a line on (lines end at CR LF, 1-based).
std::string fromLine(const std::string& text, int number) {
  std::size_t start = 0;
  for (int line = 1; line < number; ++line) start = text.find("\r\n", start) + 2;
  return text.substr(start);
}

// One line of a text with CR LF line ends, its line end included.
std::string lineOf(const std::string& text, int number) {
  const std::string rest = fromLine(text, number);
  // The 2 keeps the CR LF in the result, so comparisons also check how the line ends. The
  // requested line must have a line end of its own.
  return rest.substr(0, rest.find("\r\n") + 2);
}

TEST(TimetableFile, WritesTheWorkedExampleByteForByte) {
  const std::string file = formatTimetable(workedExample());
  EXPECT_EQ(file, workedExampleFile());
  // The literal size is independent of the helpers that build the expected text, so an accidental
  // change to them shows up here even if the writer changed in the same way.
  EXPECT_EQ(file.size(), 478u);
  int lines = 0;
  // Stepping by 2 passes the whole CR LF before the next search. The 80 line ends are 8 lines
  // before the cells plus the 72 cells, the last of which is ended as well.
  for (std::size_t at = 0; (at = file.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 80);
  EXPECT_EQ(lineOf(file, 1), "Num Anni, Num; Ore; \r\n");
  // Hex escapes state the bytes themselves, so this and the checks after it do not lean on the
  // header and records constants used for the full comparison.
  EXPECT_EQ(lineOf(file, 2), "\x32\x2C\x33\x0D\x0A");
  EXPECT_EQ(lineOf(file, 4), "\x20\x32\x20\x0D\x0A");
  EXPECT_EQ(lineOf(file, 6), "\x22\x49\x54\x41\x22\x2C\x31\x2C\x32\x2C\x31\x2C\x31\x34\x0D\x0A");
  EXPECT_EQ(lineOf(file, 9), "\x20\x31\x20\x0D\x0A");
  EXPECT_EQ(lineOf(file, 63), " 1 \r\n");
  EXPECT_EQ(lineOf(file, 62), " 0 \r\n");
}

TEST(TimetableFile, ReadsTheWorkedExampleBack) {
  const TimetableModel model = parseTimetable(workedExampleFile(), "CORSI.INP");
  EXPECT_EQ(model, workedExample());
  EXPECT_EQ(gridLastRow(model), 11);
  EXPECT_EQ(consoleRowsFor(model), 25);
}

// Every cell its own course number: each stands on the line the format
// gives it (section, then year, then day, then hour, the hour fastest).
TEST(TimetableFile, WritesEachCellOnItsOwnLine) {
  // For 2 years and 2 hours this gives 48 cells, and the same number serves as the number of
  // courses.
  const int years = 2, hours = 2, cells = 2 * years * 6 * hours;
  // There must be as many courses as cells, because the reader refuses a cell whose number exceeds
  // the course count, and the file is parsed again at the end. The courses can be identical, since
  // cells refer to them by number.
  std::vector<Course> courses(static_cast<std::size_t>(cells), Course{"X", 1, 0, 0, 7});
  TimetableModel model = modelOf(years, hours, courses);
  int16 next = 1;
  // The loops nest in the order of the file, with the hour innermost, so the numbers 1 to 48
  // follow the cell lines. Another nesting would still give distinct values, but they would no
  // longer rise line by line.
  for (int s = 1; s <= 2; ++s)
    for (int y = 1; y <= years; ++y)
      for (int d = 1; d <= 6; ++d)
        for (int h = 1; h <= hours; ++h) model.timetable.set(y, d, h, s, next++);
  const std::string file = formatTimetable(model);
  const int courseCount = cells;
  // The samples each move one step along hour, day, year or section from the first cell, and the
  // last one is the final cell. Their course field is an unused 0; the expected number is read
  // from the model.
  for (const Cell& c : std::vector<Cell>{{1, 1, 1, 2, 0}, {1, 1, 2, 1, 0}, {1, 2, 1, 1, 0}, {2, 1, 1, 1, 0}, {2, 2, 6, 2, 0}}) {
    // The first cell line is 7 + courseCount, after five header lines, the records and the marker.
    // For section 2, year 2, day 6, hour 2 it is 7 + 48 + 3 * 12 + 5 * 2 + 1 = 102, the last line
    // of this file, holding course 48.
    const int line = 7 + courseCount + ((c.section - 1) * years + (c.year - 1)) * 6 * hours + (c.day - 1) * hours + (c.hour - 1);
    const int16 value = model.timetable.get(c.year, c.day, c.hour, c.section);
    std::string expected = " ";  // appended, not concatenated: GCC 12 -O3 warns falsely of an overlap otherwise
    expected += std::to_string(value) + " \r\n";
    EXPECT_EQ(lineOf(file, line), expected) << "line " << line;
  }
  EXPECT_EQ(parseTimetable(file, "X.INP"), model);
}

TEST(TimetableFile, WritesNumbersInTheirForms) {
  // The hours left take both ends of the 16-bit range and the colours take 0 and 31, the ends of
  // theirs. Numbers in a record carry no padding or plus sign, unlike the count and the cells.
  TimetableModel model = modelOf(1, 1, {{"A", 1, 0, -3, 0}, {"B", 1, 1, -32768, 31}, {"C", 1, 0, 32767, 15}});
  model.timetable.set(1, 6, 1, 1, 3);
  const std::string file = formatTimetable(model);
  EXPECT_EQ(lineOf(file, 4), " 3 \r\n");
  EXPECT_EQ(lineOf(file, 6), "\"A\",1,0,-3,0\r\n");
  EXPECT_EQ(lineOf(file, 7), "\"B\",1,1,-32768,31\r\n");
  EXPECT_EQ(lineOf(file, 8), "\"C\",1,0,32767,15\r\n");
  EXPECT_EQ(lineOf(file, 9), "&&\r\n");
  EXPECT_EQ(lineOf(file, 15), " 3 \r\n");  // section A, year 1, Saturday, hour 1
  EXPECT_EQ(file.substr(file.size() - 5), " 0 \r\n");
}

// A name is quoted unless it holds a double quote: such a name comes from an
// unquoted field and goes back as one, so that it reads back the same.
TEST(TimetableFile, WritesEachNameSoThatItReadsBackTheSame) {
  const struct {
    std::string name;
    std::string field;
  } cases[] = {
      {"ITA", "\"ITA\""},
      {"", "\"\""},
      {"A,B", "\"A,B\""},
      {"I ", "\"I \""},
      {"a\r\n", "\"a\r\n\""},
      {"I\"T", "I\"T"},
      {"A\"", "A\""},
      {"X\" ", "X\" ."},  // the blank is the third character: a fourth keeps it
  };
  for (const auto& c : cases) {
    // The second course is there to show that reading stays in step: if the first name took too
    // much or too little of the text, the fields of MAT would shift and the models would differ.
    const TimetableModel model = modelOf(1, 1, {{c.name, 1, 0, 2, 3}, {"MAT", 1, 0, 1, 4}});
    const std::string file = formatTimetable(model);
    // The comparison uses fromLine and a length rather than lineOf, because one name holds a CR LF
    // itself and its field runs over two lines. The extra character is the comma, which shows that
    // the field ends where it should.
    EXPECT_EQ(fromLine(file, 6).substr(0, c.field.size() + 1), c.field + ",") << c.name;
    EXPECT_EQ(parseTimetable(file, "X.INP"), model) << c.name;
  }
}

TEST(TimetableFile, ReadsBackEveryModelItWrites) {
  // The models run from no courses at all to three years of five hours with names that hold a
  // comma, a trailing blank, a double quote or nothing. The last one also has lessons in both
  // sections and on Saturday's fifth hour, the end of a year's block.
  const std::vector<TimetableModel> models = {
      workedExample(),
      modelOf(1, 1, {}),
      modelOf(1, 1, {{"ITA", 1, 1, 0, 1}}),
      modelOf(3, 5,
              {{"ITA", 1, 1, 5, 14}, {"A,B", 2, 0, -1, 16}, {"Z ", 3, 2, 32767, 31}, {"", 1, 0, 0, 0}, {"I\"T", 2, 2, 3, 9}},
              {{1, 1, 1, 1, 1}, {2, 1, 1, 1, 1}, {1, 3, 6, 5, 3}, {2, 2, 6, 5, 3}, {1, 1, 2, 2, 4}, {1, 3, 1, 1, 2}}),
  };
  for (const TimetableModel& model : models) {
    // Equality is checked on the model, not on the text. When it fails, the written file is
    // printed so that the differing field can be found in it.
    EXPECT_EQ(parseTimetable(formatTimetable(model), "X.INP"), model) << formatTimetable(model);
  }
}

// Bytes that must load and the model they must give; `what` names the case in a failure message.
struct FileCase {
  const char* what;
  std::string bytes;
  TimetableModel model;
};

TEST(TimetableFile, ReadsHandWrittenFiles) {
  // Like the shared header, but with the count typed as a bare 2. It shows that the padding the
  // writer adds is not required when reading.
  const std::string typedHeader = "Num Anni, Num; Ore; \r\n2,3\r\nNumero Corsi\r\n2\r\nDen, Cur A, Cur B, Num Ore, Colore\r\n";
  const std::string written = workedExampleFile();
  const TimetableModel full = workedExample();
  const TimetableModel noCells = workedExampleWithoutCells();
  // Yields the model for records that differ from ITA and MAT in their names alone, with free
  // cells.
  const auto withNames = [](const std::string& first, const std::string& second) {
    return modelOf(2, 3, {{first, 1, 2, 1, 14}, {second, 2, 0, 3, 11}});
  };
  const auto withFirstRecord = [&](const std::string& record) {
    return typedHeader + record + "\r\n\"MAT\",2,0,3,11\r\n\r\n";
  };
  const std::vector<FileCase> cases = {
      {"unquoted names, blanks after commas and at line ends",
       "Num Anni, Num; Ore; \r\n2, 3  \r\nNumero Corsi\r\n 2  \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
       "ITA, 1, 2, 1, 14  \r\nMAT , 2 , 0 , 3 , 11\r\n\r\n",
       noCells},
      {"cells typed without padding", typedHeader + records + "&&\r\n" + cellLines("\r\n", "0", "1"), full},
      {"records split over lines", typedHeader + "\"ITA\"\r\n1,2\r\n1,14\r\n\"MAT\",2,0\r\n3,11\r\n\r\n", noCells},
      {"LF line ends", replaceAll(written, "\r\n", "\n"), full},
      {"CR line ends", replaceAll(written, "\r\n", "\r"), full},
      {"0x1A after the data", written + "\x1A" "anything\r\n 9 \r\n", full},
      {"0x1A inside the marker line", header + records + "&\x1A&\r\n" + cellLines(), noCells},
      {"more cell lines than due", written + " 7 \r\nnot read\r\n", full},
      {"marker with blanks around it", header + records + "   &&  \r\n" + cellLines(), full},
      {"marker with a tab", header + records + "&&\t\r\n" + cellLines(), noCells},
      {"marker after a tab", header + records + "\t&&\r\n" + cellLines(), noCells},
      {"marker with other text", header + records + "&& celle\r\n" + cellLines(), noCells},
      {"marker doubled", header + records + "&&&&\r\n" + cellLines(), noCells},
      {"an empty line for a marker", header + records + "\r\n" + cellLines(), noCells},
      {"a long quoted name", withFirstRecord("\"ITAL\",1,2,1,14"), withNames("ITA", "MAT")},
      {"a long unquoted name", withFirstRecord("Italiano,1,2,1,14"), withNames("Ita", "MAT")},
      {"an empty quoted name", withFirstRecord("\"\",1,2,1,14"), withNames("", "MAT")},
      {"a quoted name with leading blanks", withFirstRecord("\"   MATE\",1,2,1,14"), withNames("MAT", "MAT")},
      {"blanks around a quoted name", withFirstRecord("  \"IT\"  ,1,2,1,14"), withNames("IT", "MAT")},
      {"a quoted name with a comma", withFirstRecord("\"I,T\",1,2,1,14"), withNames("I,T", "MAT")},
      {"an unquoted name with blanks inside", withFirstRecord("I T  ,1,2,1,14"), withNames("I T", "MAT")},
      {"an unquoted name with a quote", withFirstRecord("I\"T,1,2,1,14"), withNames("I\"T", "MAT")},
      {"text after the sizes", "Num Anni, Num; Ore; \r\n2,3 anni e ore\r\nNumero Corsi\r\n 2 \r\n" + std::string("Den\r\n"),
       modelOf(2, 3, {})},
      {"an empty line where a number is due", withFirstRecord("\"ITA\",1,2,1\r\n"), modelOf(2, 3, {{"ITA", 1, 2, 1, 0}, mat})},
      {"a last record ended by a comma", typedHeader + "\"ITA\",1,2,1,14\r\n\"MAT\",2,0,3,11,\r\n&&\r\n" + cellLines(), noCells},
      {"no courses", "Num Anni, Num; Ore; \r\n1,1\r\nNumero Corsi\r\n 0 \r\nDen\r\n&&\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
       " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n", modelOf(1, 1, {})},
      {"blinking colours, any hours left",
       typedHeader + "\"ITA\",1,2,-7,31\r\n\"MAT\",2,0,32767,16\r\n\r\n",
       modelOf(2, 3, {{"ITA", 1, 2, -7, 31}, {"MAT", 2, 0, 32767, 16}})},
      {"lessons that break the invariants load as they are",
       header + records + "&&\r\n" + cellLines("\r\n", " 0 ", " 2 "),
       modelOf(2, 3, {ita, mat}, {{1, 1, 1, 1, 2}, {2, 2, 1, 1, 2}})},
  };
  for (const FileCase& c : cases) {
    // The try block is inside the loop so that one refused file is recorded under its own name and
    // the remaining cases still run.
    try {
      EXPECT_EQ(parseTimetable(c.bytes, "CORSI.INP"), c.model) << c.what;
    } catch (const Failure& failure) {
      ADD_FAILURE() << c.what << ": " << failure.what();
    }
  }
}

// One malformed file with the three texts its refusal must give. The report and the explanation
// may name different lines, because reading can run on past the fault before it stops.
struct BadFile {
  const char* what;
  std::string bytes;
  std::string failure;      // the error report's line
  std::string explanation;  // the Italian line that follows it
  std::string reason;       // the short reason of the same fault
};

// What refusalOf found, in the same three parts as BadFile. The defaults leave the Italian texts
// empty for a result that has just the first text.
struct Refusal {
  std::string failure;
  std::string explanation = "";
  std::string reason = "";
};

// Parses the bytes and turns the outcome into texts, so that cases compare strings instead of
// catching exceptions. The file name is fixed here, and the expected lines below repeat it.
Refusal refusalOf(const std::string& bytes) {
  try {
    parseTimetable(bytes, "CORSI.INP");
  } catch (const TimetableReadFailure& failure) {
    // Both Italian lines are made from the error object that the exception carries. A plain
    // Failure, handled after this one, fills in the report alone, so a case that expects an
    // explanation fails on it.
    return {failure.what(), explanationLine(failure.error()), reasonLine(failure.error())};
  } catch (const Failure& failure) {
    return {failure.what()};
  }
  // Reached when nothing was thrown. The word matches no expected report, so a malformed file that
  // loads shows up as a mismatch.
  return {"loaded"};
}

// Each line worked out from the file format: the report names the line the
// reader stopped on, the explanation the line of the fault, the field, and
// what it must be.
TEST(TimetableFile, RefusesMalformedFilesNamingTheLineAndExplainingInItalian) {
  const std::string written = workedExampleFile();
  const std::string sizes = "Num Anni, Num; Ore; \r\n";
  const auto withCounts = [&](const std::string& counts, const std::string& courses) {
    return sizes + counts + "\r\nNumero Corsi\r\n" + courses + "\r\nDen\r\n\r\n";
  };
  const auto withRecord = [&](const std::string& record) { return header + record + "\r\n\"MAT\",2,0,3,11\r\n&&\r\n" + cellLines(); };
  // The cell on line 20, the twelfth: section A, year 1, Thursday, hour 3.
  const auto withCell = [&](const std::string& cell) { return header + records + "&&\r\n" + cellLines().substr(0, 5 * 11) + cell; };
  const auto at = [](const std::string& text, int line) {
    return text + " in readTimetableFile (CORSI.INP, line " + std::to_string(line) + ")";
  };
  // Builds the start shared by the explanation and the reason, which name the line of the fault.
  const auto line = [](int number, const std::string& text) { return "CORSI.INP, riga " + std::to_string(number) + ": " + text; };
  const std::string pastEnd = "Input past end of file";
  // The report depends on the kind of fault: this text for counts, years and cells outside the
  // model, "Overflow" for numbers that do not fit 16 bits, and "Illegal function call" for colours
  // outside 0 to 31.
  const std::string outOfRange = "Subscript out of range";
  const std::string ends = "fine del file inattesa";
  const std::string refused = "valore non ammesso";
  const std::string noTimetable = "non contiene un orario";
  const std::string overflow = "numero fuori dai limiti";
  const std::string beyondNumbers = ", fuori dai limiti dei numeri (da -32768 a 32767)";
  const std::string thursday = "sezione A, anno 1, giovedì, ora 3: corso ";
  // The first cases cut the file short at successive points, then come unclosed quotes, numbers
  // beyond 16 bits, and values that fit 16 bits but not the model. The wording follows the number:
  // one missing item takes the singular, and a school of one year or one course has its own
  // phrase. In the unquoted I,T the comma ends the name, so T is read as the year of section A and
  // gives 0. The 0x1A case cuts at byte 173, which is 118 bytes before the cells plus 11 lines of
  // 5, leaving 61 cells missing.
  const std::vector<BadFile> cases = {
      {"an empty file", "", at(pastEnd, 1), line(1, "il file è vuoto"), line(1, ends)},
      // Ctrl-Z, the end of the data, before anything else: bytes, but no data.
      {"Ctrl-Z as the first byte", "\x1a" + written, at(pastEnd, 1),
       line(1, "il file è senza dati: il primo byte è Ctrl-Z, il segno della loro fine"), line(1, ends)},
      {"only the first header", sizes, at(pastEnd, 2), line(2, "il file finisce prima del numero degli anni"), line(2, ends)},
      {"no hours a day", sizes + "2", at(pastEnd, 2), line(2, "il file finisce prima del numero delle ore al giorno"),
       line(2, ends)},
      {"no second header", sizes + "2,3\r\n", at(pastEnd, 3), line(3, "il file finisce prima della riga \"Numero Corsi\""),
       line(3, ends)},
      {"no course count", sizes + "2,3\r\nNumero Corsi\r\n", at(pastEnd, 4),
       line(4, "il file finisce prima del numero dei corsi"), line(4, ends)},
      {"no third header", sizes + "2,3\r\nNumero Corsi\r\n 2 \r\n", at(pastEnd, 5),
       line(5, "il file finisce prima della riga \"Den, Cur A, Cur B, Num Ore, Colore\""), line(5, ends)},
      {"no course record", header, at(pastEnd, 6), line(6, "il file finisce prima dei corsi (ne mancano 2)"), line(6, ends)},
      {"a missing course record", header + "\"ITA\",1,2,1,14\r\n", at(pastEnd, 7),
       line(7, "il file finisce prima del corso 2 (ne manca 1)"), line(7, ends)},
      {"the third of five course records missing",
       sizes + "2,3\r\nNumero Corsi\r\n 5 \r\nDen\r\n\"ITA\",1,2,1,14\r\n\"MAT\",2,0,3,11\r\n", at(pastEnd, 8),
       line(8, "il file finisce prima del corso 3 (ne mancano 3)"), line(8, ends)},
      {"a record without its colour", header + records.substr(0, 16) + "\"MAT\",2,0,3", at(pastEnd, 7),
       line(7, "il file finisce nel corso 2, prima del colore"), line(7, ends)},
      {"a record that stops after its name", header + "\"ITA\",", at(pastEnd, 6),
       line(6, "il file finisce nel corso 1, prima dell'anno della sezione A"), line(6, ends)},
      {"nothing after the last record", header + records, at(pastEnd, 8),
       line(8, "il file finisce dopo l'ultimo corso: manca la riga \"&&\" (o una riga vuota)"), line(8, ends)},
      {"one cell line short", written.substr(0, written.size() - 5), at(pastEnd, 80),
       line(80, "il file finisce prima delle celle (ne manca 1)"), line(80, ends)},
      {"a marker and no cells", header + records + "&&", at(pastEnd, 8),
       line(8, "il file finisce prima delle celle (ne mancano 72)"), line(8, ends)},
      {"0x1A in the cell block", written.substr(0, 173) + "\x1A" + written.substr(173), at(pastEnd, 20),
       line(20, "il file finisce prima delle celle (ne mancano 61)"), line(20, ends)},
      // The report names where the reader ran out; the explanation the quote.
      {"an unclosed quote", header + "\"ITA,1,2,1,14\r\n", at(pastEnd, 7),
       line(6, "il nome del corso 1 apre le virgolette e non le chiude"), line(6, "virgolette non chiuse")},
      {"an unclosed quote in the second record", header + "\"ITA\",1,2,1,14\r\n\"MAT,2,0,3,11\r\n&&\r\n 0 \r\n", at(pastEnd, 10),
       line(7, "il nome del corso 2 apre le virgolette e non le chiude"), line(7, "virgolette non chiuse")},
      {"a size past the range", sizes + "2,32768\r\n", at("Overflow", 2),
       line(2, "numero delle ore al giorno 32768" + beyondNumbers), line(2, overflow)},
      {"a course count past the range", sizes + "2,3\r\nNumero Corsi\r\n-40000\r\n", at("Overflow", 4),
       line(4, "numero dei corsi -40000" + beyondNumbers), line(4, overflow)},
      {"hours left past the range", withRecord("\"ITA\",1,2,99999,14"), at("Overflow", 6),
       line(6, "ore da collocare 99999" + beyondNumbers), line(6, overflow)},
      {"a year written with a sign and letters after it", withRecord("\"ITA\",+40000anni,2,1,14"), at("Overflow", 6),
       line(6, "anno +40000 della sezione A" + beyondNumbers), line(6, overflow)},
      {"a cell past the range", withCell(" 70000 \r\n"), at("Overflow", 20), line(20, thursday + "70000" + beyondNumbers),
       line(20, overflow)},
      {"negative years", withCounts("-2,3", "2"), at(outOfRange, 2), line(2, "numero degli anni -2, non può essere negativo"),
       line(2, refused)},
      {"negative hours", withCounts("2,-3", "2"), at(outOfRange, 2),
       line(2, "numero delle ore al giorno -3, non può essere negativo"), line(2, refused)},
      {"negative courses", withCounts("2,3", "-1"), at(outOfRange, 4), line(4, "numero dei corsi -1, non può essere negativo"),
       line(4, refused)},
      // 7 x 223 pairs of years and hours take 65,562 bytes: with 222 hours
      // 6 x 223 fit, so 5 years.
      {"a timetable over 64 KiB", withCounts("6,222", "0"), at(outOfRange, 2),
       line(2, "6 anni di 222 ore al giorno: con 222 ore al giorno gli anni sono al massimo 5"), line(2, refused)},
      // 1 x 1561 pairs: not even one year.
      {"more hours a day than any table holds", withCounts("0,1560", "0"), at(outOfRange, 2),
       line(2, "numero delle ore al giorno 1560, al massimo 1559"), line(2, refused)},
      // 2 x 780 pairs fit, 2 x 781 do not: with 1 year, 779 hours.
      {"one year of too many hours", withCounts("1,780", "0"), at(outOfRange, 2),
       line(2, "1 anno di 780 ore al giorno: con 1 anno le ore al giorno sono al massimo 779"), line(2, refused)},
      {"two years of too many hours", withCounts("2,1000", "0"), at(outOfRange, 2),
       line(2, "2 anni di 1000 ore al giorno: con 2 anni le ore al giorno sono al massimo 519"), line(2, refused)},
      {"too many years of one hour", withCounts("780,1", "0"), at(outOfRange, 2),
       line(2, "780 anni di 1 ora al giorno: con 1 ora al giorno gli anni sono al massimo 779"), line(2, refused)},
      {"too many years and too many hours", withCounts("800,900", "0"), at(outOfRange, 2),
       line(2, "800 anni di 900 ore al giorno: con 1 ora al giorno gli anni sono al massimo 779, "
               "con 1 anno le ore al giorno sono al massimo 779"),
       line(2, refused)},
      {"a course table over 64 KiB", withCounts("1,1", "5957"), at(outOfRange, 4),
       line(4, "numero dei corsi 5957, al massimo 5956"), line(4, refused)},
      {"yearA 0", withRecord("\"ITA\",0,2,1,14"), at(outOfRange, 6), line(6, "anno 0 della sezione A, ammessi da 1 a 2"),
       line(6, refused)},
      {"yearA past the years", withRecord("\"ITA\",3,2,1,14"), at(outOfRange, 6),
       line(6, "anno 3 della sezione A, ma gli anni sono 2"), line(6, refused)},
      {"yearB below 0", withRecord("\"ITA\",1,-1,1,14"), at(outOfRange, 6),
       line(6, "anno -1 della sezione B, ammessi da 0 (nessuno) a 2"), line(6, refused)},
      {"yearB past the years", withRecord("\"ITA\",1,3,1,14"), at(outOfRange, 6),
       line(6, "anno 3 della sezione B, ma gli anni sono 2"), line(6, refused)},
      // No grid: refused before any course, with the file's own sizes.
      {"no years, with a course", withCounts("0,3", "1\r\nDen\r\n\"ITA\",1,0,1,14"), at(outOfRange, 2),
       "CORSI.INP non contiene un orario (anni 0, ore 3)", line(2, noTimetable)},
      {"no hours a day", withCounts("3,0", "0"), at(outOfRange, 2), "CORSI.INP non contiene un orario (anni 3, ore 0)",
       line(2, noTimetable)},
      {"all counts 0", withCounts("0,0", "0"), at(outOfRange, 2), "CORSI.INP non contiene un orario (anni 0, ore 0)",
       line(2, noTimetable)},
      // A text file: its lines read as numbers give 0.
      {"a text file", "root:x:0:0:root:/root:/bin/bash\nbin:x:1:1:bin:/bin:/sbin/nologin\nmail:x:8:12\n"
       "news:x:9:13\nuucp:x:10:14\nlp:x:7:7\nsync:x:5:0\n", at(outOfRange, 2),
       "CORSI.INP non contiene un orario (anni 0, ore 0)", line(2, noTimetable)},
      {"a second year in a school of one", withCounts("1,3", "1\r\nDen\r\n\"ITA\",1,2,1,14"), at(outOfRange, 6),
       line(6, "anno 2 della sezione B, ma c'è un anno solo"), line(6, refused)},
      {"a colour below 0", withRecord("\"ITA\",1,2,1,-1"), at("Illegal function call", 6),
       line(6, "colore -1, ammessi da 0 a 31"), line(6, refused)},
      {"a colour past 31", withRecord("\"ITA\",1,2,1,40"), at("Illegal function call", 6),
       line(6, "colore 40, ammessi da 0 a 31"), line(6, refused)},
      {"a cell below 0", withCell("-1\r\n"), at(outOfRange, 20), line(20, thursday + "-1, ammessi da 0 (cella libera) a 2"),
       line(20, refused)},
      {"a cell past the courses", withCell(" 3 \r\n"), at(outOfRange, 20), line(20, thursday + "3, ma i corsi sono 2"),
       line(20, refused)},
      {"a cell of section B past the only course",
       withCounts("1,1", "1\r\nDen\r\n\"ITA\",1,0,1,14\r\n&&\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 2 "),
       at(outOfRange, 14), line(14, "sezione B, anno 1, lunedì, ora 1: corso 2, ma c'è un corso solo"), line(14, refused)},
      // Course 2's name is "7" on line 9, and its yearB the 14 after it.
      {"empty lines inside a record move the later fields", withRecord("\"ITA\",1,\r\n\r\n\r\n7,1,14"), at(outOfRange, 9),
       line(9, "anno 14 della sezione B, ma gli anni sono 2"), line(9, refused)},
      {"an unquoted name with a comma", withRecord("I,T,1,2,1,14"), at(outOfRange, 6),
       line(6, "anno 0 della sezione A, ammessi da 1 a 2"), line(6, refused)},
      // "giallo" begins the next read: the next course's name, and its yearA
      // is read from "MAT".
      {"text after the last number of a record", withRecord("\"ITA\",1,2,1,14 giallo"), at(outOfRange, 7),
       line(7, "anno 0 della sezione A, ammessi da 1 a 2"), line(7, refused)},
      // "corsi" is taken as the third header, and the real one as a record.
      {"text after the course count", sizes + "2,3\r\nNumero Corsi\r\n 2 corsi\r\nDen, Cur A, Cur B, Num Ore, Colore\r\n" + records,
       at(outOfRange, 5), line(5, "anno 0 della sezione A, ammessi da 1 a 2"), line(5, refused)},
  };
  for (const BadFile& c : cases) {
    // Names the case in the output of the three checks below. They do not stop the test, so a
    // wrong report and a wrong explanation both show in one run.
    SCOPED_TRACE(c.what);
    const Refusal refusal = refusalOf(c.bytes);
    EXPECT_EQ(refusal.failure, c.failure);
    EXPECT_EQ(refusal.explanation, c.explanation);
    EXPECT_EQ(refusal.reason, c.reason);
  }
}

// A file too large for any table advises the most years, or hours a day,
// it could have: a file with that many loads, one more is refused again.
TEST(TimetableFile, AFileBuiltAsTheSizeAdviceSaysLoads) {
  const auto sizes = [](int years, int hours) {
    // The header lines may hold any text, so single letters are enough. With no courses and an
    // empty line for the marker, the sizes alone decide whether the file loads.
    return "H\r\n" + std::to_string(years) + "," + std::to_string(hours) + "\r\nN\r\n0\r\nD\r\n\r\n";
  };
  // Tells whether a file of these sizes is accepted. Just the reader's own refusal counts as a no;
  // another exception would leave the lambda and fail the test.
  const auto loads = [&](int years, int hours) {
    try {
      parseTimetable(sizes(years, hours), "X.INP");
      return true;
    } catch (const TimetableReadFailure&) {
      return false;
    }
  };
  // In each pair one count can stay if the other is reduced, so the advice can be tried with the
  // count that stays. Sizes such as 800 by 900 do not belong here: their advice assumes 1 hour or
  // 1 year instead of the file's own number, and the loads below would be refused.
  const std::pair<int, int> tooLarge[] = {{1, 780}, {1, 32767}, {2, 1000}, {3, 400}, {780, 1}, {40, 38}, {32767, 1}, {5, 260}};
  for (const auto& [years, hours] : tooLarge) {
    SCOPED_TRACE(sizes(years, hours));
    // An assertion that ends the test, because a pair that loads would give no advice to examine.
    ASSERT_FALSE(loads(years, hours));
    std::string detail;
    try {
      parseTimetable(sizes(years, hours), "X.INP");
    } catch (const TimetableReadFailure& failure) {
      detail = failure.error().detail;
    }
    const std::string mostYears = "gli anni sono al massimo ";
    const std::string mostHours = "le ore al giorno sono al massimo ";
    // The advice limits the years where the given hours leave room for at least one, and otherwise
    // the hours. The sentence found here decides which of the two counts is replaced below.
    const bool onYears = detail.find(mostYears) != std::string::npos;
    const std::size_t at = detail.find(onYears ? mostYears : mostHours);
    ASSERT_NE(at, std::string::npos) << detail;
    // std::stoi reads the digits right after the sentence and stops at the first character that is
    // not one.
    const int most = std::stoi(detail.substr(at + (onYears ? mostYears : mostHours).size()));
    // A maximum of 0 would be useless advice, since a file with no years or no hours is refused as
    // holding no timetable.
    ASSERT_GE(most, 1) << detail;
    // The advised number has to be exact, so it must load and the next one must not. For 5 years
    // of 260 hours the most is 4: a table takes 42 bytes for each pair of years + 1 and hours + 1,
    // so 5 * 261 pairs fit in 64 KiB while 6 * 261 = 1566 take 65,772 bytes.
    EXPECT_TRUE(onYears ? loads(most, hours) : loads(years, most)) << detail;
    EXPECT_FALSE(onYears ? loads(most + 1, hours) : loads(years, most + 1)) << detail;
  }
}

// The largest tables a file may ask for load (65,520 bytes of cells, 65,527
// of courses); a little more is refused above.
TEST(TimetableFile, LoadsTheLargestTables) {
  // (39 + 1) * (38 + 1) = 1560 pairs of 42 bytes make the 65,520 bytes; one pair more would pass
  // 65,536.
  const TimetableModel cells = parseTimetable("H\r\n39,38\r\nN\r\n0\r\nD\r\n\r\n", "X.INP");
  EXPECT_EQ(cells.yearCount, 39);
  EXPECT_EQ(cells.hourCount, 38);
  // A result of 0 rows for 38 hours a day does not stop the file from loading: the reader's limit
  // is the size of the table, not what the console can show.
  EXPECT_EQ(consoleRowsFor(cells), 0);

  std::string courses = "H\r\n1,1\r\nN\r\n5956\r\nD\r\n";
  // 5956 courses and one further entry of 11 bytes each make 65,527 bytes. One course more would
  // need 65,538.
  for (int i = 0; i < 5956; ++i) courses += "\"C\",1,0,1,2\r\n";
  const TimetableModel list = parseTimetable(courses + "\r\n", "X.INP");
  EXPECT_EQ(list.courseCount, 5956);
  // The last course shows that the list was read through to its end. The extra parentheses are
  // needed because the preprocessor would otherwise split the braces at their commas into several
  // macro arguments.
  EXPECT_EQ(list.courses.back(), (Course{"C", 1, 0, 1, 2}));
}

}  // namespace
}  // namespace orario
