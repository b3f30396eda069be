// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook export of the real binary, read back by an independent
// reader of .xlsx files (Python's openpyxl), cell by cell.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/export_fixture.h"
#include "files/print_colours.h"
#include "files/timetable_file.h"
#include "process_run.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

// Everything of a workbook the office sees: each sheet's name, header,
// page set-up, and every cell that holds a value, by its place ("B2"),
// with its font's colour as "rrggbb" where one is given; and every cell
// shaded, with or without a value, with the shade's colour.
constexpr const char* readerScript = R"(import sys
import openpyxl
sys.stdout.reconfigure(encoding='utf-8')
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print('SHEET\t' + sheet.title)
    header = sheet.oddHeader
    print('HEADER\t%s\t%s\t%s' % (header.left.text or '', header.center.text or '', header.right.text or ''))
    print('PAGE\t%s\t%s' % (sheet.page_setup.orientation, sheet.page_setup.paperSize))
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            rgb = cell.font.color.rgb if cell.font is not None and cell.font.color is not None else None
            print('CELL\t%s\t%s\t%s' % (cell.coordinate, cell.value, rgb[-6:].lower() if isinstance(rgb, str) else ''))
    for row in sheet.iter_rows():
        for cell in row:
            if cell.fill is not None and cell.fill.fill_type == 'solid':
                rgb = cell.fill.fgColor.rgb
                print('SHADE\t%s\t%s' % (cell.coordinate, rgb[-6:].lower() if isinstance(rgb, str) else ''))
)";

struct Cell {
  std::string value;
  std::string colour;  // "" for the default
  bool operator==(const Cell&) const = default;
};

struct Sheet {
  std::string header;  // left, centre and right, "|" between
  std::string page;    // orientation and paper size
  std::map<std::string, Cell> cells;
  std::map<std::string, std::string> shades;  // by place, "rrggbb"
};

struct Workbook {
  std::vector<std::string> names;
  std::map<std::string, Sheet> sheets;
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) { return out << cell.value << " #" << cell.colour; }

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) out.push_back(field);
  if (!line.empty() && line.back() == '\t') out.push_back("");
  return out;
}

Workbook parseDump(const std::string& dump) {
  Workbook book;
  Sheet* sheet = nullptr;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> f = fields(line);
    if (f.size() == 2 && f[0] == "SHEET") {
      book.names.push_back(f[1]);
      sheet = &book.sheets[f[1]];
    } else if (sheet != nullptr && f.size() == 4 && f[0] == "HEADER") {
      sheet->header = f[1] + "|" + f[2] + "|" + f[3];
    } else if (sheet != nullptr && f.size() == 3 && f[0] == "PAGE") {
      sheet->page = f[1] + " " + f[2];
    } else if (sheet != nullptr && f.size() == 4 && f[0] == "CELL") {
      sheet->cells[f[1]] = {f[2], f[3]};
    } else if (sheet != nullptr && f.size() == 3 && f[0] == "SHADE") {
      sheet->shades[f[1]] = f[2];
    } else {
      ADD_FAILURE() << "the reader said: " << line;
    }
  }
  return book;
}

// Python's own interpreter of the system, where Debian installs openpyxl,
// before any other python3 on PATH.
std::string pythonWithOpenpyxl() {
  for (const std::string& python : {std::string("/usr/bin/python3"), findOnPath("python3")}) {
    if (python.empty() || access(python.c_str(), X_OK) != 0) continue;
    if (runProcess({python, "-c", "import openpyxl"}).status == 0) return python;
  }
  return "";
}

class WorkbookOfTheBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    python_ = pythonWithOpenpyxl();
    if (python_.empty()) GTEST_SKIP() << "not installed: Python's openpyxl (Debian package python3-openpyxl); ./test installs it";
    char pattern[] = "/tmp/orario-workbook-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    std::filesystem::create_directory(directory_ / "scratch");
    std::ofstream(directory_ / "reader.py") << readerScript;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
  }

  // The binary's workbook of `courseFile` with the given arguments after
  // --xlsx, its scratch folder under a TMPDIR of the test's own, read back.
  Workbook exported(const std::string& courseFile, const std::vector<std::string>& arguments) {
    std::ofstream(directory_ / "CORSI.INP", std::ios::binary) << courseFile;
    std::vector<std::string> command = {"env", "TMPDIR=" + (directory_ / "scratch").string(), ORARIO_BINARY, "--xlsx"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ProcessResult run = runProcess(command, {.directory = directory_, .outputFile = directory_ / "orario.xlsx"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // Nothing left behind in the scratch folder.
    EXPECT_TRUE(std::filesystem::is_empty(directory_ / "scratch"));
    const ProcessResult read = runProcess({python_, directory_ / "reader.py", directory_ / "orario.xlsx"});
    EXPECT_EQ(read.status, 0) << read.errors;
    return parseDump(read.output);
  }

  std::string python_;
  std::filesystem::path directory_;
};

const char* const dayRow[] = {"Ora", "Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato"};

std::string place(int column, int row) { return std::string(1, char('A' + column)) + std::to_string(row); }

// The cells of a class's sheet: the days across the first row, the hours
// down the first column, and the lessons given.
std::map<std::string, Cell> classCells(int hours, const std::map<std::string, Cell>& lessons) {
  std::map<std::string, Cell> cells = lessons;
  for (int column = 0; column < 7; ++column) cells[place(column, 1)] = {dayRow[column], ""};
  for (int hour = 1; hour <= hours; ++hour) cells[place(0, hour + 1)] = {std::to_string(hour), ""};
  return cells;
}

std::string colourOf(int courseColour) { return printColour(courseColour).substr(1); }

TEST_F(WorkbookOfTheBinary, HoldsEveryClassAndTheCourseListCellByCellWithNamesAsTypedInTheirColours) {
  const Workbook book = exported(testing::hostileTimetable(), {});
  ASSERT_EQ(book.names, (std::vector<std::string>{"1ª A", "2ª A", "1ª B", "2ª B", "Corsi"}));
  // The fixture's courses: "<b>" yellow, "R&D" light red blinking, O"K
  // black, "a,b" light blue, "Tè" white, each in its print colour.
  const Cell b{"<b>", colourOf(14)}, rd{"R&D", colourOf(28)}, ok{"O\"K", colourOf(0)}, ab{"a,b", colourOf(9)},
      te{"Tè", colourOf(15)};
  EXPECT_EQ(ok.colour, "000000");
  const std::map<std::string, std::map<std::string, Cell>> expected = {
      {"1ª A", classCells(3, {{"B2", b}, {"G4", b}, {"D3", ok}, {"B3", te}})},
      {"2ª A", classCells(3, {{"C3", rd}, {"F2", ab}})},
      {"1ª B", classCells(3, {{"F2", ab}})},
      {"2ª B", classCells(3, {{"B2", b}, {"G4", b}})},
      {"Corsi",
       {{"A1", {"Corso", ""}}, {"B1", {"Anno sezione A", ""}}, {"C1", {"Anno sezione B", ""}},
        {"D1", {"Ore da collocare", ""}},
        {"A2", b}, {"B2", {"1", ""}}, {"C2", {"2", ""}}, {"D2", {"1", ""}},
        {"A3", rd}, {"B3", {"2", ""}}, {"C3", {"-", ""}}, {"D3", {"0", ""}},
        {"A4", ok}, {"B4", {"1", ""}}, {"C4", {"-", ""}}, {"D4", {"2", ""}},
        {"A5", ab}, {"B5", {"2", ""}}, {"C5", {"1", ""}}, {"D5", {"3", ""}},
        {"A6", te}, {"B6", {"1", ""}}, {"C6", {"-", ""}}, {"D6", {"4", ""}}}},
  };
  for (const auto& [name, cells] : expected) {
    SCOPED_TRACE(name);
    const Sheet& sheet = book.sheets.at(name);
    EXPECT_EQ(sheet.cells, cells);
    // To print as the HTML page does: A4 landscape, the file named atop.
    EXPECT_EQ(sheet.page, "landscape 9");
    EXPECT_EQ(sheet.header, "||File: CORSI.INP");
  }
}

TEST_F(WorkbookOfTheBinary, HeadingAndFileNameHeadEverySheetWithAmpersandsAsTyped) {
  std::filesystem::create_directory(directory_ / "R&D");
  std::ofstream(directory_ / "R&D" / "Tè.INP", std::ios::binary) << testing::hostileTimetable();
  const Workbook book = exported(testing::hostileTimetable(),
                                 {"R&D/Tè.INP", "--intestazione", "Scuola Media Statale \"G. Verdi\" & Co., a.s. 2026/27"});
  ASSERT_EQ(book.names.size(), 5u);
  for (const std::string& name : book.names) {
    SCOPED_TRACE(name);
    // The header's own codes: a literal "&" is written "&&".
    EXPECT_EQ(book.sheets.at(name).header,
              "Scuola Media Statale \"G. Verdi\" && Co., a.s. 2026/27||File: R&&D/Tè.INP");
  }
}

TEST_F(WorkbookOfTheBinary, DemoHoldsEveryLessonOfItsTimetable) {
  const std::string file = fileBytes(ORARIO_SOURCE_DIR "/examples/CORSI.INP");
  const Workbook book = exported(file, {});
  // The demo read by the program's reader, not by the export under test.
  const TimetableModel model = parseTimetable(file, "CORSI.INP");
  ASSERT_EQ(book.names, (std::vector<std::string>{"1ª A", "2ª A", "3ª A", "1ª B", "2ª B", "3ª B", "Rossi Maria",
                                                  "Bianchi Luca", "Ferrè Anna", "Esposito Giulia", "Colombo Marco",
                                                  "Corsi"}));
  std::size_t lessons = 0;
  for (int section = 1; section <= 2; ++section) {
    for (int year = 1; year <= model.yearCount; ++year) {
      const std::string name = std::to_string(year) + "ª " + (section == 1 ? "A" : "B");
      SCOPED_TRACE(name);
      std::map<std::string, Cell> lessonCells;
      for (int day = 1; day <= 6; ++day) {
        for (int hour = 1; hour <= model.hourCount; ++hour) {
          const int course = model.timetable.get(year, day, hour, section);
          if (course == 0) continue;
          const Course& c = model.courses.at(static_cast<std::size_t>(course));
          lessonCells[place(day, hour + 1)] = {c.name, colourOf(c.colour)};
          ++lessons;
        }
      }
      EXPECT_EQ(book.sheets.at(name).cells, classCells(model.hourCount, lessonCells));
    }
  }
  EXPECT_GT(lessons, 20u) << "the demo has lessons placed";
  EXPECT_EQ(book.sheets.at("Corsi").cells.size(), 4u * (static_cast<std::size_t>(model.courseCount) + 1));
}

// A teacher's sheet: the days across the first row and "Settimana" after
// them, the hours down the first column, the lessons given, then a row of
// the hours taught and one of the gaps, Monday to Saturday and the week.
std::map<std::string, Cell> teacherCells(int hours, const std::map<std::string, Cell>& lessons,
                                         const std::vector<int>& taught, const std::vector<int>& gaps) {
  std::map<std::string, Cell> cells = classCells(hours, lessons);
  cells[place(7, 1)] = {"Settimana", ""};
  cells[place(0, hours + 2)] = {"Ore", ""};
  cells[place(0, hours + 3)] = {"Buche", ""};
  int weekHours = 0, weekGaps = 0;
  for (int day = 1; day <= 6; ++day) {
    cells[place(day, hours + 2)] = {std::to_string(taught[std::size_t(day) - 1]), ""};
    cells[place(day, hours + 3)] = {std::to_string(gaps[std::size_t(day) - 1]), ""};
    weekHours += taught[std::size_t(day) - 1];
    weekGaps += gaps[std::size_t(day) - 1];
  }
  cells[place(7, hours + 2)] = {std::to_string(weekHours), ""};
  cells[place(7, hours + 3)] = {std::to_string(weekGaps), ""};
  return cells;
}

// The shades of a teacher's sheet: the titles' light grey, and the hours
// the teacher cannot teach in a darker one.
std::map<std::string, std::string> teacherShades(int hours, const std::vector<std::string>& off) {
  std::map<std::string, std::string> shades;
  for (int column = 0; column <= 7; ++column) shades[place(column, 1)] = "e8e8e8";
  for (int row = 2; row <= hours + 3; ++row) shades[place(0, row)] = "e8e8e8";
  shades[place(7, hours + 2)] = shades[place(7, hours + 3)] = "e8e8e8";
  for (const std::string& at : off) shades[at] = "d0d0d0";
  return shades;
}

// A sheet per teacher after the classes', named as the teacher as far as a
// sheet's name may be; each lesson its class and course in the course's
// colour, an hour off shaded (a lesson there too, from a file edited
// elsewhere, shows on its shade), the hours and the gaps under them; the
// whole name and the file's own heading atop every page.
TEST_F(WorkbookOfTheBinary, HoldsASheetPerTeacherWithTheirLessonsHoursOffHoursAndGaps) {
  const Workbook book = exported(testing::hostileTimetableWithTeachers(), {});
  const std::vector<std::string> teachers = {"Rossi Maria", "Bianchi Luca", "Neri Paolo",
                                             "Abbondanza Santamaria Giuseppe", "ABBONDANZA SANTAMARIA GIUSEPPE",
                                             "Rossi/Verdi", "Rossi:Verdi"};
  const std::vector<std::string> sheets = {"Rossi Maria", "Bianchi Luca", "Neri Paolo",
                                           "Abbondanza Santamaria Giuseppe", "ABBONDANZA SANTAMARIA GIUSE (2)",
                                           "Rossi-Verdi", "Rossi-Verdi (2)"};
  std::vector<std::string> names = {"1ª A", "2ª A", "1ª B", "2ª B"};
  names.insert(names.end(), sheets.begin(), sheets.end());
  names.push_back("Corsi");
  ASSERT_EQ(book.names, names);
  const Cell b{"1ª A <b>", colourOf(14)}, rd{"2ª A R&D", colourOf(28)}, ab{"2ª A a,b", colourOf(9)},
      ok{"1ª A O\"K", colourOf(0)};
  const std::vector<int> none(6, 0);
  const std::map<std::string, std::map<std::string, Cell>> cells = {
      {"Rossi Maria", teacherCells(3, {{"B2", b}, {"G4", b}, {"C3", rd}}, {1, 1, 0, 0, 0, 1}, none)},
      {"Bianchi Luca", teacherCells(3, {{"B2", b}, {"G4", b}, {"F2", ab}}, {1, 0, 0, 0, 1, 1}, none)},
      {"Neri Paolo", teacherCells(3, {}, none, none)},
      {"Abbondanza Santamaria Giuseppe", teacherCells(3, {{"D3", ok}}, {0, 0, 1, 0, 0, 0}, none)},
      {"ABBONDANZA SANTAMARIA GIUSE (2)", teacherCells(3, {}, none, none)},
      {"Rossi-Verdi", teacherCells(3, {}, none, none)},
      {"Rossi-Verdi (2)", teacherCells(3, {}, none, none)},
  };
  for (std::size_t t = 0; t < sheets.size(); ++t) {
    SCOPED_TRACE(sheets[t]);
    const Sheet& sheet = book.sheets.at(sheets[t]);
    EXPECT_EQ(sheet.cells, cells.at(sheets[t]));
    // Saturday all day and Tuesday's 3rd hour, for Rossi Maria alone.
    EXPECT_EQ(sheet.shades, teacherShades(3, t == 0 ? std::vector<std::string>{"G2", "G3", "G4", "C4"}
                                                    : std::vector<std::string>{}));
    EXPECT_EQ(sheet.page, "landscape 9");
    EXPECT_EQ(sheet.header, "Scuola Media G. Verdi, a.s. 2026/27|" + teachers[t] + "|File: CORSI.INP");
  }
  for (const char* name : {"1ª A", "Corsi"}) {
    EXPECT_EQ(book.sheets.at(name).header, "Scuola Media G. Verdi, a.s. 2026/27||File: CORSI.INP") << name;
  }
}

// --intestazione wins over the file's own heading, on every sheet.
TEST_F(WorkbookOfTheBinary, HeadingGivenWinsOverTheFilesOwn) {
  const Workbook book = exported(testing::hostileTimetableWithTeachers(), {"--intestazione", "Sede di Via Roma"});
  ASSERT_EQ(book.names.size(), 12u);
  EXPECT_EQ(book.sheets.at("1ª A").header, "Sede di Via Roma||File: CORSI.INP");
  EXPECT_EQ(book.sheets.at("Neri Paolo").header, "Sede di Via Roma|Neri Paolo|File: CORSI.INP");
}

// A scratch folder that cannot be made, or a workbook that cannot be
// written in it (here past a file-size limit), ends the export with status
// 1, nothing on standard output, an Italian line naming the folder, and
// nothing left behind.
TEST_F(WorkbookOfTheBinary, ScratchFolderThatFailsIsNamedAndNothingIsLeft) {
  std::ofstream(directory_ / "CORSI.INP", std::ios::binary) << testing::hostileTimetable();
  const std::string scratch = (directory_ / "scratch").string();
  const struct {
    std::string tmpdir;
    std::string limit;  // ulimit -f, in blocks of 1024 bytes; "" for none
    std::string lastLine;
  } cases[] = {
      {"/nonexistent", "",
       "orario: cartella temporanea /nonexistent non utilizzabile (cartella non trovata); TMPDIR ne indica un'altra"},
      {scratch, "4",
       "orario: il foglio di calcolo non si è potuto scrivere nella cartella temporanea " + scratch +
           "; TMPDIR ne indica un'altra"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpdir);
    const std::string limit = c.limit.empty() ? "" : "ulimit -f " + c.limit + "; ";
    const ProcessResult run =
        runProcess({"env", "TMPDIR=" + c.tmpdir, "sh", "-c", limit + "exec \"$0\" --xlsx", ORARIO_BINARY},
                   {.directory = directory_, .outputFile = directory_ / "orario.xlsx"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.ends_with("\n" + c.lastLine + "\n") || run.errors == c.lastLine + "\n") << run.errors;
    EXPECT_EQ(std::filesystem::file_size(directory_ / "orario.xlsx"), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(directory_ / "scratch"));
  }
}

TEST(WorkbookOfTheBinaryOnATerminal, IsRefusedWithAdviceAndNothingWritten) {
  TerminalRun run({.courseFile = testing::hostileTimetable(), .arguments = {"--xlsx"}});
  EXPECT_EQ(run.waitForExit(), 2);
  EXPECT_EQ(run.output(), "");
  EXPECT_EQ(run.standardError(), "orario: --xlsx non scrive sul terminale; usa: orario --xlsx [FILE] > orario.xlsx\n");
}

TEST(WorkbookOfTheBinaryOnAFullDisk, EndsWithStatusOneAndSaysWhy) {
  char pattern[] = "/tmp/orario-workbook-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path directory = pattern;
  std::ofstream(directory / "CORSI.INP", std::ios::binary) << testing::hostileTimetable();
  const ProcessResult result = runProcess({ORARIO_BINARY, "--xlsx"}, {.directory = directory, .outputFile = "/dev/full"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "Disk full in finishCommand (standard output)\n");
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace orario::e2e
