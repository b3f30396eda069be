#include "files/timetable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>

#include "base/failure.h"
#include "files/descriptor.h"
#include "files/name_walk.h"
#include "files/timetable_file_errors.h"
#include "files/timetable_reader.h"

namespace orario {

namespace {

// No table of the model may take more than 64 KiB: a timetable cell is two
// bytes, a course entry three name bytes and four two-byte numbers.
constexpr std::int64_t largestTableBytes = 65536;
constexpr std::int64_t cellBytes = 2;
constexpr std::int64_t courseEntryBytes = 3 + 4 * 2;
constexpr std::size_t nameLength = 3;
// Colours 16 to 31 are 0 to 15 blinking; anything else cannot be drawn.
constexpr int16 largestColour = 31;

constexpr char endOfData = 0x1A;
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
  reader.wholeLine();  // "Num Anni, Num; Ore; "
  counts.years = reader.numberField();
  counts.yearsAt = reader.lastFieldStart();
  counts.hours = reader.numberField();
  counts.hoursAt = reader.lastFieldStart();
  reader.wholeLine();  // "Numero Corsi"
  counts.courses = reader.numberField();
  counts.coursesAt = reader.lastFieldStart();
  reader.wholeLine();  // "Den, Cur A, Cur B, Num Ore, Colore"
  return counts;
}

// Counts that no table can be made for end the load before anything is read
// into one.
void checkCounts(const TimetableReader& reader, const Counts& counts) {
  const char* outOfRange = "Subscript out of range";
  if (counts.years < 0) reader.failAt(counts.yearsAt, outOfRange);
  if (counts.hours < 0) reader.failAt(counts.hoursAt, outOfRange);
  if (counts.courses < 0) reader.failAt(counts.coursesAt, outOfRange);
  const std::int64_t cells = (std::int64_t{counts.years} + 1) * 7 * (std::int64_t{counts.hours} + 1) * 3;
  if (cells * cellBytes > largestTableBytes) reader.failAt(counts.yearsAt, outOfRange);
  if ((std::int64_t{counts.courses} + 1) * courseEntryBytes > largestTableBytes) {
    reader.failAt(counts.coursesAt, outOfRange);
  }
}

// A number that addresses a table: outside [lowest, highest] the file is
// refused at the number's own line.
int16 readBounded(TimetableReader& reader, int16 lowest, int16 highest, const char* text) {
  const int16 value = reader.numberField();
  if (value < lowest || value > highest) reader.failAt(reader.lastFieldStart(), text);
  return value;
}

std::string courseName(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, nameLength));
}

void readCourses(TimetableReader& reader, TimetableModel& model) {
  const char* outOfRange = "Subscript out of range";
  for (int i = 1; i <= model.courseCount; ++i) {
    Course& course = model.courses[static_cast<std::size_t>(i)];
    course.name = courseName(reader.textField());
    course.yearA = readBounded(reader, 1, model.yearCount, outOfRange);
    course.yearB = readBounded(reader, 0, model.yearCount, outOfRange);
    course.hoursLeft = reader.numberField();
    course.colour = readBounded(reader, 0, largestColour, "Illegal function call");
  }
}

bool isMarkerLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1) == "&&";
}

void readCells(TimetableReader& reader, TimetableModel& model) {
  for (int section = 1; section <= 2; ++section) {
    for (int year = 1; year <= model.yearCount; ++year) {
      for (int day = 1; day <= model.dayCount; ++day) {
        for (int hour = 1; hour <= model.hourCount; ++hour) {
          const int16 course = readBounded(reader, 0, model.courseCount, "Subscript out of range");
          model.timetable.set(year, day, hour, section, course);
        }
      }
    }
  }
}

std::string placeOf(const std::string& fileName) { return "readTimetableFile (" + fileName + ")"; }

[[noreturn]] void failToRead(const std::string& fileName, int error) {
  throw Failure(error == ENOENT ? "File not found" : fileRefusalText(error), placeOf(fileName));
}

// The file's bytes up to its end or its first 0x1A, whatever follows it.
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
    char chunk[16384];
    for (;;) {
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = errno;
        break;
      }
      if (got == 0) break;
      const std::string_view piece(chunk, static_cast<std::size_t>(got));
      const std::size_t stop = piece.find(endOfData);
      data.append(piece.substr(0, stop));
      tooLarge = data.size() > largestTimetableBytes;
      if (tooLarge || stop != std::string_view::npos) break;
    }
  } catch (const std::bad_alloc&) {
    throw Failure("Out of memory", placeOf(fileName));
  }
  if (error != 0) failToRead(fileName, error);
  // Said as for any file too large to hold.
  if (tooLarge) throw Failure("Out of memory", placeOf(fileName));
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
    reader.failAt(counts.coursesAt, "Out of memory");
  }
  readCourses(reader, model);
  // A file without the marker line holds no cells: all stay free.
  if (isMarkerLine(reader.wholeLine())) readCells(reader, model);
  return model;
}

TimetableModel loadTimetableFile(const std::string& fileName) {
  return parseTimetable(readFileData(fileName), fileName);
}

}  // namespace orario
