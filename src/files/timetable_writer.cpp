#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/failure.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"

namespace orario {

namespace {

constexpr const char* lineEnd = "\r\n";

// A sign position (blank or "-"), the digits, one blank.
std::string padded(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string bare(int value) { return std::to_string(value); }

// A name is written between double quotes, which keep its commas and blanks.
// A name that holds a double quote can only have come from an unquoted
// field, so it goes back unquoted: quoted, its quote would end the text
// early and move every later field. Such a name holds no comma and no
// leading blank; a trailing blank (left by keeping the first three
// characters) would be dropped on reading, so a fourth character follows
// it, which the reader drops in turn.
std::string nameField(const std::string& name) {
  if (name.find('"') == std::string::npos) return '"' + name + '"';
  if (name.size() == 3 && name.back() == ' ') return name + ".";
  return name;
}

void addLine(std::string& text, std::string_view line) {
  text += line;
  text += lineEnd;
}

[[noreturn]] void failToWrite(const std::string& fileName, int error) {
  throw Failure(fileRefusalText(error), "writeTimetableFile (" + fileName + ")");
}

}  // namespace

std::string formatTimetable(const TimetableModel& model) {
  std::string text;
  addLine(text, "Num Anni, Num; Ore; ");
  addLine(text, bare(model.yearCount) + "," + bare(model.hourCount));
  addLine(text, "Numero Corsi");
  addLine(text, padded(model.courseCount));
  addLine(text, "Den, Cur A, Cur B, Num Ore, Colore");
  for (int i = 1; i <= model.courseCount; ++i) {
    const Course* found = findCourse(model, i);
    const Course course = found ? *found : Course{};
    addLine(text, nameField(course.name) + "," + bare(course.yearA) + "," + bare(course.yearB) + "," +
                      bare(course.hoursLeft) + "," + bare(course.colour));
  }
  addLine(text, "&&");
  for (int section = 1; section <= 2; ++section) {
    for (int year = 1; year <= model.yearCount; ++year) {
      for (int day = 1; day <= model.dayCount; ++day) {
        for (int hour = 1; hour <= model.hourCount; ++hour) {
          addLine(text, padded(model.timetable.get(year, day, hour, section)));
        }
      }
    }
  }
  return text;
}

void writeTimetableFile(const TimetableModel& model, const std::string& fileName) {
  const std::string text = formatTimetable(model);
  if (fileName.find('\0') != std::string::npos) failToWrite(fileName, ENOENT);
  const int fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) failToWrite(fileName, errno);
  std::string_view left = text;
  int error = 0;
  while (!left.empty()) {
    const ssize_t written = write(fd, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = errno;
      break;
    }
    if (written == 0) {
      error = EIO;
      break;
    }
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  // The close can be where a full disk shows itself.
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) failToWrite(fileName, error);
}

}  // namespace orario
