// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/timetable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <new>

#include "base/failure.h"
#include "base/shown_name.h"
#include "files/descriptor.h"
#include "files/name_walk.h"
#include "files/teachers_block.h"
#include "files/timetable_file_errors.h"
#include "files/timetable_reader.h"

namespace orario {

namespace {

// No table of the model may take more than 64 KiB: a timetable cell is two
// bytes, a course entry three name bytes and four two-byte numbers.
constexpr std::int64_t largestTableBytes = 65536;
constexpr std::int64_t cellBytes = 2;
constexpr std::int64_t courseEntryBytes = courseNameLength + 4 * 2;
constexpr const char* outOfRange = "Subscript out of range";
// Colours 16 to 31 are 0 to 15 blinking; anything else cannot be drawn.
constexpr int16 largestColour = 31;

// The largest timetable that fits 50 rows takes under 5 KB in the writer's
// form (49 course records, at most 564 cells), a hand-typed one not much
// more. Data past a MiB is no timetable, and is refused before it is held.
constexpr std::size_t largestTimetableBytes = std::size_t{1} << 20;

struct Counts {
  int16 years = 0;
  int16 hours = 0;
  int16 courses = 0;
  // Where each was read, for a report that names its line.
  std::size_t yearsAt = 0;
  std::size_t hoursAt = 0;
  std::size_t coursesAt = 0;
};

Counts readCounts(TimetableReader& reader) {
  Counts counts;
  reader.expect({Field::FirstHeader});
  reader.wholeLine();  // "Num Anni, Num; Ore; "
  reader.expect({Field::Years});
  counts.years = reader.numberField();
  counts.yearsAt = reader.lastFieldStart();
  reader.expect({Field::Hours});
  counts.hours = reader.numberField();
  counts.hoursAt = reader.lastFieldStart();
  reader.expect({Field::SecondHeader});
  reader.wholeLine();  // "Numero Corsi"
  reader.expect({Field::CourseCount});
  counts.courses = reader.numberField();
  counts.coursesAt = reader.lastFieldStart();
  reader.expect({Field::ThirdHeader});
  reader.wholeLine();  // "Den, Cur A, Cur B, Num Ore, Colore"
  return counts;
}

// The largest (years + 1) x (hours + 1) whose table of cells stays within 64 KiB.
constexpr std::int64_t largestYearsByHours = largestTableBytes / (cellBytes * cellsPerYearHour);

std::string negative(const FieldDue& due, int16 value) {
  return fieldWithValue(due, std::to_string(value)) + ", non può essere negativo";
}

// "1 anno", "3 anni"; "1 ora", "6 ore".
std::string countOf(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Counts whose table of cells is too large: how many years the table holds
// with these hours a day or, when that is not even one, how many hours a
// day it holds with these years; when neither is one, both.
std::string tooManyCells(const Counts& counts) {
  const std::int64_t mostYears = largestYearsByHours / (std::int64_t{counts.hours} + 1) - 1;
  const std::int64_t mostHours = largestYearsByHours / (std::int64_t{counts.years} + 1) - 1;
  const std::string years = countOf(counts.years, "anno", "anni");
  const std::string hours = countOf(counts.hours, "ora", "ore") + " al giorno";
  const std::string yearsWithHours = "con " + hours + " gli anni sono al massimo " + std::to_string(mostYears);
  const std::string hoursWithYears = "con " + years + " le ore al giorno sono al massimo " + std::to_string(mostHours);
  // No years: there is nothing to say of them.
  if (counts.years < 1) {
    return fieldWithValue({Field::Hours}, std::to_string(counts.hours)) + ", al massimo " + std::to_string(mostHours);
  }
  std::string detail = years + " di " + hours + ": ";
  if (mostYears >= 1) return detail + yearsWithHours;
  if (mostHours >= 1) return detail + hoursWithYears;
  return detail + "con 1 ora al giorno gli anni sono al massimo " + std::to_string(largestYearsByHours / 2 - 1) +
         ", con 1 anno le ore al giorno sono al massimo " + std::to_string(largestYearsByHours / 2 - 1);
}

// Counts that no table can be made for end the load before anything is read
// into one.
void checkCounts(const TimetableReader& reader, const Counts& counts) {
  const ReadProblem refused = ReadProblem::ValueRefused;
  if (counts.years < 0) reader.failAt(counts.yearsAt, outOfRange, refused, negative({Field::Years}, counts.years));
  if (counts.hours < 0) reader.failAt(counts.hoursAt, outOfRange, refused, negative({Field::Hours}, counts.hours));
  if (counts.courses < 0) {
    reader.failAt(counts.coursesAt, outOfRange, refused, negative({Field::CourseCount}, counts.courses));
  }
  const std::int64_t cells = (std::int64_t{counts.years} + 1) * (std::int64_t{counts.hours} + 1) * cellsPerYearHour;
  if (cells * cellBytes > largestTableBytes) reader.failAt(counts.yearsAt, outOfRange, refused, tooManyCells(counts));
  constexpr std::int64_t mostCourses = largestTableBytes / courseEntryBytes - 1;
  if (counts.courses > mostCourses) {
    reader.failAt(counts.coursesAt, outOfRange, refused,
                  fieldWithValue({Field::CourseCount}, std::to_string(counts.courses)) + ", al massimo " +
                      std::to_string(mostCourses));
  }
  // No year or no hour a day: no grid, nothing of a timetable. Most often
  // the wrong file named (a screen dump, a text file), whose first lines
  // read as zeros.
  if (counts.years < 1 || counts.hours < 1) {
    reader.failAt(counts.yearsAt, outOfRange, ReadProblem::NoTimetable,
                  "anni " + std::to_string(counts.years) + ", ore " + std::to_string(counts.hours));
  }
}

// "ma gli anni sono 2": what a number that addresses a table had to stay within.
std::string onlyThere(int count, std::string_view one, std::string_view many) {
  if (count == 1) return "ma c'è " + std::string(one) + " solo";
  return "ma " + std::string(many) + " sono " + std::to_string(count);
}

// A number that addresses a table: outside [lowest, highest] the file is
// refused at the number's own line. Below the range the detail gives the
// range, with what its lowest value means ("da 0 (nessuno) a 2"); past it,
// or when there is no range at all, what the file has ("ma i corsi sono 2").
int16 readBounded(TimetableReader& reader, const FieldDue& due, int16 lowest, int16 highest, const char* text,
                  std::string_view lowestMeaning, std::string_view pastHighest) {
  reader.expect(due);
  const int16 value = reader.numberField();
  if (value >= lowest && value <= highest) return value;
  std::string detail = fieldWithValue(due, std::to_string(value)) + ", ";
  if ((value > highest || lowest > highest) && !pastHighest.empty()) {
    detail += pastHighest;
  } else {
    detail += "ammessi da " + std::to_string(lowest) + std::string(lowestMeaning) + " a " + std::to_string(highest);
  }
  reader.failAt(reader.lastFieldStart(), text, ReadProblem::ValueRefused, std::move(detail));
}

std::string courseName(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, courseNameLength));
}

void readCourses(TimetableReader& reader, TimetableModel& model) {
  const std::string years = onlyThere(model.yearCount, "un anno", "gli anni");
  for (int i = 1; i <= model.courseCount; ++i) {
    Course& course = model.courses[static_cast<std::size_t>(i)];
    reader.expect({Field::CourseName, i, model.courseCount - i + 1});
    course.name = courseName(reader.textField());
    course.yearA = readBounded(reader, {Field::YearA, i}, 1, model.yearCount, outOfRange, "", years);
    course.yearB = readBounded(reader, {Field::YearB, i}, 0, model.yearCount, outOfRange, " (nessuno)", years);
    reader.expect({Field::HoursLeft, i});
    course.hoursLeft = reader.numberField();
    course.colour = readBounded(reader, {Field::Colour, i}, 0, largestColour, "Illegal function call", "", "");
  }
}

bool isMarkerLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1) == "&&";
}

void readCells(TimetableReader& reader, TimetableModel& model) {
  const std::string courses = onlyThere(model.courseCount, "un corso", "i corsi");
  int left = 2 * model.yearCount * model.dayCount * model.hourCount;
  for (int section = 1; section <= 2; ++section) {
    for (int year = 1; year <= model.yearCount; ++year) {
      for (int day = 1; day <= model.dayCount; ++day) {
        for (int hour = 1; hour <= model.hourCount; ++hour) {
          const FieldDue due{Field::Cell, 0, left--, section, year, day, hour};
          const int16 course =
              readBounded(reader, due, 0, model.courseCount, outOfRange, " (cella libera)", courses);
          model.timetable.set(year, day, hour, section, course);
        }
      }
    }
  }
}

std::string placeOf(const std::string& fileName) { return "readTimetableFile (" + shownName(fileName) + ")"; }

[[noreturn]] void failToRead(const std::string& fileName, int error) {
  throw TimetableReadFailure(error == ENOENT ? "File not found" : fileRefusalText(error), placeOf(fileName),
                             {refusedReadProblem(error), fileName, 0, ""});
}

[[noreturn]] void failForMemory(const std::string& fileName, ReadProblem problem, std::string detail) {
  throw TimetableReadFailure("Out of memory", placeOf(fileName), {problem, fileName, 0, std::move(detail)});
}

// The file's bytes up to its end or its first 0x1A (kept), whatever follows it.
std::string readFileData(const std::string& fileName) {
  // The name's links followed as for a save; what the name leads to is
  // looked at before it is opened, so that a pipe, a device like /dev/zero
  // or a folder, which would leave the program waiting or reading for
  // ever, is never opened.
  ReachedName reached;
  if (const int error = walkName(fileName, reached)) failToRead(fileName, error);
  struct stat info {};
  if (fstatat(reached.folder.get(), reached.base.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) failToRead(fileName, errno);
  if (!S_ISREG(info.st_mode)) failToRead(fileName, S_ISDIR(info.st_mode) ? EISDIR : ENXIO);
  // Non-blocking and not through a link, should a pipe or a link take the
  // name meanwhile. Read only: nothing is left to lose at the close.
  const Descriptor file(
      openat(reached.folder.get(), reached.base.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (!file) failToRead(fileName, errno);
  const int fd = file.get();
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    failToRead(fileName, S_ISDIR(info.st_mode) ? EISDIR : ENXIO);
  }
  std::string data;
  int error = 0;
  bool tooLarge = false;
  try {
    // On the heap, and not set: only the pages a read fills are touched,
    // where on the stack the whole of it would stay the process's own.
    constexpr std::size_t chunkBytes = 16384;
    const std::unique_ptr<char[]> chunk(new char[chunkBytes]);
    for (;;) {
      const ssize_t got = read(fd, chunk.get(), chunkBytes);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = errno;
        break;
      }
      if (got == 0) break;
      const std::string_view piece(chunk.get(), static_cast<std::size_t>(got));
      const std::size_t stop = piece.find(endOfData);
      // The mark is kept for the parser, which tells "no data" from "no bytes".
      data.append(piece.substr(0, stop == std::string_view::npos ? stop : stop + 1));
      tooLarge = data.size() > largestTimetableBytes;
      if (tooLarge || stop != std::string_view::npos) break;
    }
  } catch (const std::bad_alloc&) {
    failForMemory(fileName, ReadProblem::OutOfMemory, "");
  }
  if (error != 0) failToRead(fileName, error);
  // Said as for any file too large to hold.
  if (tooLarge) failForMemory(fileName, ReadProblem::TooLarge, "file troppo grande per un orario (più di 1 MiB)");
  return data;
}

}  // namespace

TimetableModel parseTimetable(std::string_view bytes, const std::string& fileName) {
  TimetableReader reader(bytes, fileName);
  const Counts counts = readCounts(reader);
  checkCounts(reader, counts);
  TimetableModel model;
  try {
    resetModel(model, counts.years, counts.hours, counts.courses);
  } catch (const std::bad_alloc&) {
    reader.failAt(counts.coursesAt, "Out of memory", ReadProblem::OutOfMemory, "");
  }
  readCourses(reader, model);
  // A file without the marker line holds no cells: all stay free.
  reader.expect({Field::MarkerLine});
  if (isMarkerLine(reader.wholeLine())) {
    readCells(reader, model);
    readTeachersBlock(reader, model);
  }
  return model;
}

TimetableModel loadTimetableFile(const std::string& fileName) {
  return parseTimetable(readFileData(fileName), fileName);
}

}  // namespace orario
