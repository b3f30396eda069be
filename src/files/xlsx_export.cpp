// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/xlsx_export.h"

#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include "base/failure.h"
#include "base/utf8.h"
#include "files/descriptor.h"
#include "files/print_colours.h"
#include "files/sheet_names.h"
#include "files/teacher_pages.h"
#include "files/timetable_classes.h"
#include "files/timetable_file_errors.h"
#include "files/xlsx_library.h"
#include "model/teacher_rules.h"
#include "model/teacher_week.h"
#include "model/week_words.h"

namespace orario {

namespace {

// Lets libxlsxwriter write the workbook into a scratch folder, then reads the finished file back
// as bytes. formatXlsxTimetable sets the order: load the library, make the folder, open the
// workbook, write the class sheets, the teachers' sheets and the course sheet, close, read back.
// The sheet writers share one Styles, which hands out the cell formats, and one Refusal, which
// keeps the first error code instead of throwing. That code becomes a WorkbookFailure only after
// the close, when the workbook has already been freed.
constexpr const char* place = "formatXlsxTimetable";
constexpr std::size_t longestHeader = 255;  // characters, the codes included
constexpr lxw_color_t headerShade = 0xE8E8E8;
constexpr lxw_color_t unavailableShade = 0xD0D0D0;  // an hour a teacher cannot teach

// A folder only this user may enter, for the workbook the library writes
// by name; removed with whatever is in it on every way out.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* given = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is passed over for /tmp: only a value that begins with "/" is
    // taken.
    base_ = given != nullptr && given[0] == '/' ? given : "/tmp";
    std::string pattern = base_ + "/orario-XXXXXX";
    // mkdtemp writes the letters it chooses over the six X's, so it needs the string's own
    // writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) {
      // Kept at once: building the strings below may change errno.
      const int error = errno;
      throw WorkbookFailure(fileRefusalText(error), std::string(place) + " (" + base_ + ")",
                            "orario: cartella temporanea " + base_ + " non utilizzabile (" +
                                std::string(errorReasonText(error)) + "); TMPDIR ne indica un'altra");
    }
    // Set only after success. A constructor that throws runs no destructor, so nothing is removed
    // when no folder was made.
    path_ = pattern;
  }
  // A copy would hold the same path, and the first of the two destroyed would delete the folder
  // under the other.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // The comma drops remove's result and returns 0, since any other value would stop nftw at the
  // first entry that cannot go. The 16 limits how many directories the walk holds open at once.
  ~ScratchFolder() {
    // Deepest first, never following a link; what cannot go is left.
    nftw(path_.c_str(), [](const char* name, const struct stat*, int, struct FTW*) { return remove(name), 0; }, 16,
         FTW_DEPTH | FTW_PHYS);
  }
  const std::string& path() const { return path_; }
  // Where it was made: TMPDIR, or /tmp.
  const std::string& base() const { return base_; }

 private:
  std::string base_;
  std::string path_;
};

// What to say when the workbook could not be written in the scratch folder
// or read back from it: most often a full disk there.
std::string notWrittenIn(const ScratchFolder& scratch) {
  return "orario: il foglio di calcolo non si è potuto scrivere nella cartella temporanea " + scratch.base() +
         "; TMPDIR ne indica un'altra";
}

std::string fileBytesOf(const std::string& path, const ScratchFolder& scratch) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat found {};
  // The || stops at the first call that fails, so errno belongs to that one. The read below is
  // tried only once the size is known, and its result goes into the same variable: anything but 0
  // throws.
  int error = !file || fstat(file.get(), &found) != 0 ? errno : 0;
  std::string bytes;
  if (error == 0) error = readAt(file.get(), bytes, static_cast<std::size_t>(found.st_size), 0);
  if (error != 0) throw WorkbookFailure(fileRefusalText(error), std::string(place) + " (" + path + ")", notWrittenIn(scratch));
  return bytes;
}

// In a header "&" starts a code, so a literal one has to be written twice: "A&B" becomes "A&&B".
std::string doubledAmpersands(std::string_view text) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

lxw_color_t colourValue(int courseColour) {
  // The first character is cut off and the rest read in base 16: "#0000AA" would give 0xAA, which
  // is 170.
  const auto rgb = static_cast<lxw_color_t>(std::stoul(printColour(courseColour).substr(1), nullptr, 16));
  // 0 is the library's "no colour given", which a reader may show in any.
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

// The cell styles of the workbook: made once each, a lesson's by its colour.
class Styles {
 public:
  // The formats belong to this workbook and are freed with it, so the pointers given out here must
  // not be used after the close.
  Styles(const XlsxLibrary& lib, lxw_workbook* workbook) : lib(lib), workbook_(workbook) {
    title_ = framed();
    lib.format_set_bold(title_);
    lib.format_set_bg_color(title_, headerShade);
    plain_ = framed();
  }
  lxw_format* title() const { return title_; }
  lxw_format* plain() const { return plain_; }
  // An hour a teacher cannot teach, empty.
  lxw_format* unavailable() {
    // Made at the first request and then reused, so a workbook with no empty hour off gets no such
    // format.
    if (unavailable_ == nullptr) unavailable_ = shaded(framed());
    return unavailable_;
  }
  // A teacher's lesson says its class too: smaller letters than a class's.
  lxw_format* lesson(int courseColour, bool teachersSheet = false, bool unavailable = false) {
    const lxw_color_t colour = colourValue(courseColour);
    // One lookup both finds the entry and reserves it: added is false when the key was already
    // there. The key holds the RGB value, not the course's colour number, so two numbers with the
    // same RGB share a format.
    auto [at, added] = lessons_.try_emplace(std::tuple(colour, teachersSheet, unavailable), nullptr);
    if (added) {
      at->second = framed();
      lib.format_set_bold(at->second);
      lib.format_set_font_size(at->second, teachersSheet ? 11 : 14);
      lib.format_set_font_color(at->second, colour);
      if (unavailable) shaded(at->second);
    }
    return at->second;
  }

 private:
  lxw_format* framed() const {
    lxw_format* format = lib.workbook_add_format(workbook_);
    lib.format_set_border(format, LXW_BORDER_THIN);
    // One function serves both directions: the second call sets the vertical alignment and leaves
    // the horizontal one as it is.
    lib.format_set_align(format, LXW_ALIGN_CENTER);
    lib.format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    return format;
  }

  // Changes the format it is given and returns that same pointer, so it can wrap framed() or be
  // called for its effect alone.
  lxw_format* shaded(lxw_format* format) const {
    lib.format_set_pattern(format, LXW_PATTERN_SOLID);
    lib.format_set_bg_color(format, unavailableShade);
    return format;
  }

  const XlsxLibrary& lib;
  lxw_workbook* workbook_;
  lxw_format* title_ = nullptr;
  lxw_format* plain_ = nullptr;
  lxw_format* unavailable_ = nullptr;
  std::map<std::tuple<lxw_color_t, bool, bool>, lxw_format*> lessons_;
};

// The first refusal of the library, kept while the sheets are written: the
// workbook is closed (and freed) all the same, and the refusal thrown then.
struct Refusal {
  lxw_error error = LXW_NO_ERROR;
  void operator+=(lxw_error next) {
    // Later codes are dropped, because one refusal may cause others: after success, A, B the value
    // kept is A.
    if (error == LXW_NO_ERROR) error = next;
  }
};

void setUpPrinting(const XlsxLibrary& lib, lxw_worksheet* sheet, const std::string& header, Refusal& refusal) {
  constexpr uint8_t a4 = 9;
  lib.worksheet_set_landscape(sheet);
  lib.worksheet_set_paper(sheet, a4);
  // One page wide; the 0 leaves the height free, so a long sheet runs on to further pages, each
  // headed by the repeated row 0.
  lib.worksheet_fit_to_pages(sheet, 1, 0);
  lib.worksheet_center_horizontally(sheet);
  refusal += lib.worksheet_repeat_rows(sheet, 0, 0);
  refusal += lib.worksheet_set_header(sheet, header.c_str());
  // &C centres the text, &P stands for the page's number and &N for the number of pages.
  refusal += lib.worksheet_set_footer(sheet, "&CPagina &P di &N");
  // Row 0 and column 0 stay in view while the rest scrolls.
  lib.worksheet_freeze_panes(sheet, 1, 1);
}

// "Ora", then the days, across the first row.
void writeDayRow(const XlsxLibrary& lib, lxw_worksheet* sheet, Styles& styles, Refusal& refusal) {
  refusal += lib.worksheet_write_string(sheet, 0, 0, "Ora", styles.title());
  // Column 0 belongs to the hours, so day numbers, which start at 1, serve as column numbers
  // unchanged. Hours and rows match in the same way, row 0 being the headings.
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    refusal += lib.worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(day), dayHeading(day).c_str(), styles.title());
  }
}

// An hour's row: its height and its number in the first column.
void writeHourHeading(const XlsxLibrary& lib, lxw_worksheet* sheet, Styles& styles, int hour, Refusal& refusal) {
  const auto row = static_cast<lxw_row_t>(hour);
  refusal += lib.worksheet_set_row(sheet, row, 24, nullptr);
  refusal += lib.worksheet_write_number(sheet, row, 0, hour, styles.title());
}

void writeClassSheet(const XlsxLibrary& lib, lxw_workbook* workbook, Styles& styles, const TimetableModel& model, SchoolClass schoolClass,
                     const std::string& header, Refusal& refusal) {
  lxw_worksheet* sheet = lib.workbook_add_worksheet(workbook, className(schoolClass).c_str());
  // A null sheet brings no error code with it. One is recorded here so that the export fails after
  // the close instead of returning a workbook that lacks this sheet.
  if (sheet == nullptr) {
    refusal += LXW_ERROR_MEMORY_MALLOC_FAILED;
    return;
  }
  setUpPrinting(lib, sheet, header, refusal);
  refusal += lib.worksheet_set_column(sheet, 0, 0, 6, nullptr);
  refusal += lib.worksheet_set_column(sheet, 1, dayCountOfWeek, 14, nullptr);
  writeDayRow(lib, sheet, styles, refusal);
  for (int hour = 1; hour <= model.hourCount; ++hour) {
    const auto row = static_cast<lxw_row_t>(hour);
    writeHourHeading(lib, sheet, styles, hour, refusal);
    for (int day = 1; day <= dayCountOfWeek; ++day) {
      const auto column = static_cast<lxw_col_t>(day);
      const Course* course = lessonAt(model, schoolClass, day, hour);
      if (course == nullptr) {
        // A blank cell is still written, for its format: without it a free hour would have no
        // border.
        refusal += lib.worksheet_write_blank(sheet, row, column, styles.plain());
      } else {
        refusal += lib.worksheet_write_string(sheet, row, column, utf8FromCp437(course->name).c_str(),
                                          styles.lesson(course->colour));
      }
    }
  }
}

// A teacher's week, as the class's: each lesson its class and course
// ("2ª A MAT"), the hours off shaded; under the hours, a row of the hours
// taught and one of the gaps, each day's and, in a last column, the week's.
void writeTeacherSheet(const XlsxLibrary& lib, lxw_workbook* workbook, Styles& styles, const TimetableModel& model, int teacher,
                       const std::string& sheetName, const std::string& header, Refusal& refusal) {
  lxw_worksheet* sheet = lib.workbook_add_worksheet(workbook, sheetName.c_str());
  if (sheet == nullptr) {
    refusal += LXW_ERROR_MEMORY_MALLOC_FAILED;
    return;
  }
  // The teacher is an index from 0 and is not checked here, while days and hours count from 1.
  const Teacher& who = model.teachers[static_cast<std::size_t>(teacher)];
  setUpPrinting(lib, sheet, header, refusal);
  constexpr auto weekColumn = static_cast<lxw_col_t>(dayCountOfWeek + 1);
  refusal += lib.worksheet_set_column(sheet, 0, 0, 8, nullptr);
  refusal += lib.worksheet_set_column(sheet, 1, dayCountOfWeek, 14, nullptr);
  refusal += lib.worksheet_set_column(sheet, weekColumn, weekColumn, 11, nullptr);
  writeDayRow(lib, sheet, styles, refusal);
  refusal += lib.worksheet_write_string(sheet, 0, weekColumn, "Settimana", styles.title());
  for (int hour = 1; hour <= model.hourCount; ++hour) {
    const auto row = static_cast<lxw_row_t>(hour);
    writeHourHeading(lib, sheet, styles, hour, refusal);
    for (int day = 1; day <= dayCountOfWeek; ++day) {
      const auto column = static_cast<lxw_col_t>(day);
      const bool off = unavailableAt(who, day, hour);
      const std::vector<TeacherCell> cells = teacherCells(model, teacher, day, hour);
      // Only an empty hour takes the plain or the unavailable style. A lesson placed in an hour
      // off keeps its text and colour and is shaded through the last argument of lesson().
      if (cells.empty()) {
        refusal += lib.worksheet_write_blank(sheet, row, column, off ? styles.unavailable() : styles.plain());
        continue;
      }
      std::string text;
      // Several lessons in one hour share the cell, as in "2ª A MAT / 2ª B MAT"; the cell has one
      // font colour, the first lesson's.
      for (const TeacherCell& cell : cells) text += (text.empty() ? "" : " / ") + cell.text;
      refusal += lib.worksheet_write_string(sheet, row, column, text.c_str(), styles.lesson(cells.front().colour, true, off));
    }
  }
  const TeacherWeek week = teacherWeek(model, teacher);
  // The two rows follow the last hour: with 6 hours, "Ore" is row 7 and "Buche" row 8.
  const auto hoursRow = static_cast<lxw_row_t>(model.hourCount + 1), gapsRow = hoursRow + 1;
  refusal += lib.worksheet_write_string(sheet, hoursRow, 0, "Ore", styles.title());
  refusal += lib.worksheet_write_string(sheet, gapsRow, 0, "Buche", styles.title());
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    // The days are indexed from 1 here too, so element 0 is not read.
    const TeacherDay& taught = week.days[static_cast<std::size_t>(day)];
    refusal += lib.worksheet_write_number(sheet, hoursRow, static_cast<lxw_col_t>(day), taught.hours, styles.plain());
    refusal += lib.worksheet_write_number(sheet, gapsRow, static_cast<lxw_col_t>(day), taught.gaps, styles.plain());
  }
  refusal += lib.worksheet_write_number(sheet, hoursRow, weekColumn, week.hours, styles.title());
  refusal += lib.worksheet_write_number(sheet, gapsRow, weekColumn, week.gaps, styles.title());
}

void writeCourseSheet(const XlsxLibrary& lib, lxw_workbook* workbook, Styles& styles, const TimetableModel& model, const std::string& header,
                      Refusal& refusal) {
  lxw_worksheet* sheet = lib.workbook_add_worksheet(workbook, "Corsi");
  if (sheet == nullptr) {
    refusal += LXW_ERROR_MEMORY_MALLOC_FAILED;
    return;
  }
  setUpPrinting(lib, sheet, header, refusal);
  refusal += lib.worksheet_set_column(sheet, 0, 0, 10, nullptr);
  refusal += lib.worksheet_set_column(sheet, 1, 3, 18, nullptr);
  const char* titles[] = {"Corso", "Anno sezione A", "Anno sezione B", "Ore da collocare"};
  for (lxw_col_t column = 0; column < 4; ++column) {
    refusal += lib.worksheet_write_string(sheet, 0, column, titles[column], styles.title());
  }
  lxw_row_t row = 0;
  for (int i = 1; i <= model.courseCount; ++i) {
    const Course* course = findCourse(model, i);
    // The row moves on only for a course that is found, so a missing one leaves no gap: with
    // courses 1 and 3 present and 2 missing, they stand in rows 1 and 2.
    if (course == nullptr) continue;
    ++row;
    refusal += lib.worksheet_write_string(sheet, row, 0, utf8FromCp437(course->name).c_str(), styles.lesson(course->colour));
    refusal += lib.worksheet_write_number(sheet, row, 1, course->yearA, styles.plain());
    // A yearB of 0 or less is no year to print, so a dash takes its place.
    if (course->yearB > 0) {
      refusal += lib.worksheet_write_number(sheet, row, 2, course->yearB, styles.plain());
    } else {
      refusal += lib.worksheet_write_string(sheet, row, 2, "-", styles.plain());
    }
    refusal += lib.worksheet_write_number(sheet, row, 3, course->hoursLeft, styles.plain());
  }
}

}  // namespace

std::string sheetHeader(const PrintedFrom& printedFrom, const std::string& centre) {
  std::string header;
  if (!printedFrom.heading.empty()) header = "&L" + doubledAmpersands(utf8FromUserText(printedFrom.heading));
  // The centre only where it leaves room for the file's name to begin.
  const std::string centred = "&C" + doubledAmpersands(centre);
  // The 20 covers "&RFile: ", which is 8 characters, and leaves 12 for the name. A centre that
  // would take the header past 235 characters is left out whole, not shortened.
  if (!centre.empty() && characterCount(header + centred) + 20 <= longestHeader) header += centred;
  header += "&RFile: ";
  // The name's end says the most: its start gives way first.
  const std::string name = utf8FromUserText(printedFrom.fileName);
  // The min keeps the unsigned subtraction from wrapping: a header already at 260 characters gives
  // a room of 0, not a huge number.
  const std::size_t room = longestHeader - std::min(longestHeader, characterCount(header));
  if (characterCount(doubledAmpersands(name)) <= room) return header + doubledAmpersands(name);
  // Walks back from the end, adding whole characters while they fit. With a room of 5, "ab&cd"
  // doubles to 6 characters and is too long: d and c bring used to 3, "&" costs two and brings it
  // to 5, b no longer fits, and the result is "…&&cd".
  std::size_t start = name.size(), used = 1;  // the "…"
  while (start > 0) {
    // The loop below steps over UTF-8 continuation bytes, whose top two bits are 10, so that the
    // cut falls between characters and not inside one.
    std::size_t previous = start - 1;
    while (previous > 0 && (static_cast<unsigned char>(name[previous]) >> 6) == 2) --previous;
    const std::size_t width = name[previous] == '&' ? 2 : 1;
    if (used + width > room) break;
    used += width;
    start = previous;
  }
  return header + "…" + doubledAmpersands(std::string_view(name).substr(start));
}

std::string formatXlsxTimetable(const TimetableModel& model, const PrintedFrom& printedFrom) {
  // Declared first and so destroyed last: the workbook's release and the folder's removal both
  // happen while the library is still open.
  const XlsxLibrary lib;
  const ScratchFolder scratch;
  const std::string path = scratch.path() + "/orario.xlsx";
  lxw_workbook_options options{};
  std::string temporaries = scratch.path();
  // The library's own temporary files go into the scratch folder as well, and so are removed with
  // it.
  options.tmpdir = temporaries.data();
  lxw_workbook* workbook = lib.workbook_new_opt(path.c_str(), &options);
  if (workbook == nullptr) throw Failure("Out of memory", place);
  // Freed by the close, or here when a failure unwinds before it.
  std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> owned(workbook, lib.lxw_workbook_free);
  Refusal refusal;
  {
    // The block ends the life of Styles before the close frees the formats it points to.
    Styles styles(lib, workbook);
    const std::string header = sheetHeader(printedFrom);
    // "Corsi" is reserved from the start although its sheet is added last: two sheets of one name
    // would be refused. The class names join it before the teachers' names are chosen.
    std::vector<std::string> taken = {"Corsi"}, teacherNames;
    for (const SchoolClass& schoolClass : classesOf(model)) {
      writeClassSheet(lib, workbook, styles, model, schoolClass, header, refusal);
      taken.push_back(className(schoolClass));
    }
    for (const Teacher& teacher : model.teachers) teacherNames.push_back(teacher.name);
    const std::vector<std::string> names = sheetNames(taken, teacherNames);
    // names[i] must belong to model.teachers[i]: the same index picks the sheet's name, the header
    // and the week.
    for (std::size_t teacher = 0; teacher < names.size(); ++teacher) {
      // The whole name heads the page, whatever the sheet's name had to lose.
      writeTeacherSheet(lib, workbook, styles, model, static_cast<int>(teacher), names[teacher],
                        sheetHeader(printedFrom, model.teachers[teacher].name), refusal);
    }
    writeCourseSheet(lib, workbook, styles, model, header, refusal);
  }
  // Closing writes the file, and frees the workbook whatever it says.
  const lxw_error closed = lib.workbook_close(owned.release());
  if (refusal.error == LXW_NO_ERROR) refusal += closed;
  if (refusal.error != LXW_NO_ERROR) {
    std::string said = lib.lxw_strerror(refusal.error);
    // The final full stop goes, because notices built from this text add their own punctuation
    // around it.
    if (!said.empty() && said.back() == '.') said.pop_back();
    throw WorkbookFailure("Workbook error: " + said, place, notWrittenIn(scratch));
  }
  // The file is complete only after the close, and it is read before scratch is destroyed and
  // takes the file with it.
  return fileBytesOf(path, scratch);
}

}  // namespace orario
