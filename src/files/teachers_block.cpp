// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/teachers_block.h"

#include <algorithm>
#include <functional>
#include <map>

#include "base/utf8.h"
#include "files/timetable_classes.h"
#include "files/timetable_file_errors.h"
#include "model/teacher_rules.h"
#include "screen/cp437.h"

namespace orario {

namespace {

// Writes the teachers and the school's words as lines of text behind the marker, and reads the
// same layout back. The cell block must have been read first, since the model's course, day and
// hour counts set the limits for a teacher's numbers. Reading goes forward through one
// TimetableReader, wrapped in a BlockReader that adds the Italian detail to failures: the school,
// the teacher count, then one record per teacher, appended to the model once it is whole. A
// refusal throws at once, so the model then keeps what was read before it.
constexpr const char* lineEnd = "\r\n";
constexpr const char* schoolHeader = "Scuola, Anno Scolastico";
constexpr const char* countHeader = "Numero Docenti";
constexpr const char* recordHeader = "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora";
constexpr const char* outOfRange = "Subscript out of range";
constexpr const char* badText = "Illegal function call";

void addLine(std::string& text, std::string_view line) {
  text += line;
  text += lineEnd;
}

// Nothing is escaped, so the text must hold no quote of its own.
std::string quoted(std::string_view utf8) { return '"' + cp437Text(utf8) + '"'; }

// Takes off blanks only: a tab or another control code stays for hasControl to find. A text of
// nothing but blanks gives "".
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The reads of the block, each saying what it is for: a file that ends or
// overflows in one is explained by the field it was due to give.
class BlockReader {
 public:
  explicit BlockReader(TimetableReader& reader) : reader_(reader) {}

  // `what` completes "il file finisce ... prima ": the field due.
  std::string_view line(const std::string& what) {
    return explained(what, "", [&] { return reader_.wholeLine(); });
  }
  std::string_view text(const std::string& what) {
    return explained(what, "", [&] { return reader_.textField(); });
  }

  // A number that must lie in [lowest, highest]: `named` names it in a
  // refusal, `range` says what it may be.
  int16 bounded(const std::string& what, const std::string& named, int lowest, int highest, const std::string& range) {
    const int16 value = explained(what, named, [&] { return reader_.numberField(); });
    // The detail joins name, value and range: for day 7 of a six-day week, "docente 2 (Rossi
    // Maria), giorno 7, ammessi da 1 ...".
    if (value < lowest || value > highest) refuse(outOfRange, named + " " + std::to_string(value) + ", " + range);
    return value;
  }

  bool exhausted() const { return reader_.exhausted(); }

  // The fault is placed at the start of the field read last, so call this before reading anything
  // further, or the refusal points at the wrong field.
  [[noreturn]] void refuse(const char* text, std::string detail) {
    reader_.failAt(reader_.lastFieldStart(), text, ReadProblem::ValueRefused, std::move(detail));
  }

 private:
  template <typename Read>
  auto explained(const std::string& what, const std::string& named, Read read) -> decltype(read()) {
    try {
      return read();
    } catch (const TimetableReadFailure& failure) {
      // A copy, of which only the detail is reworded; the failure's text, its place and the rest
      // of the error go on as the reader gave them.
      ReadError error = failure.error();
      if (error.problem == ReadProblem::EndOfData) {
        error.detail = "il file finisce nel blocco dei docenti, prima " + what;
      } else if (error.problem == ReadProblem::Overflow) {
        error.detail = named + " fuori dai limiti dei numeri (da -32768 a 32767)";
      } else {
        // Other problems, such as a malformed number, are not about where the file ends or how
        // large a value is, and pass on unchanged.
        throw;
      }
      throw TimetableReadFailure(failure.text(), failure.place(), std::move(error));
    }
  }

  // Borrowed, not owned: block reads carry on from wherever the caller left the reader, which must
  // outlive this object.
  TimetableReader& reader_;
};

// The words complete a sentence whose subject the caller puts in front, as in "docente 2: il nome
// è vuoto"; `longest` matters only for a text that is too long.
std::string problemText(NameProblem problem, std::string_view text, std::size_t longest) {
  switch (problem) {
    case NameProblem::empty:
      return "è vuoto";
    case NameProblem::tooLong:
      return "ha " + std::to_string(characterCount(text)) + " caratteri, al massimo " + std::to_string(longest);
    case NameProblem::comma:
      return "contiene una virgola";
    case NameProblem::quote:
      return "contiene le virgolette";
    case NameProblem::control:
      return "contiene un carattere di controllo";
    case NameProblem::outerBlank:
    case NameProblem::notUtf8:
    case NameProblem::none:
      break;
  }
  return "non è ammesso";
}

bool hasControl(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    // Without the cast, where char is signed, code page 437 letters such as 0x8A would be negative
    // and pass for control codes.
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F;
  });
}

// A name or the school's words as the model keeps them: blanks at both ends
// dropped, code page 437 made UTF-8, and refused at its line if the model
// cannot keep it.
std::string readText(BlockReader& block, const std::string& what, const std::string& named,
                     const std::function<NameProblem(std::string_view)>& problemOf, std::size_t longest) {
  const std::string bytes = trimmed(block.text(what));
  const std::string text = utf8FromCp437(bytes);
  // A quote never closed took the rest of the file, line ends and all: the
  // read that finds nothing after it says so.
  if (block.exhausted() && hasControl(bytes)) return text;
  // Control codes are looked for in the raw bytes, whatever the conversion made of them. The
  // unchecked return above relies on the callers reading another field afterwards: a line after
  // the school year, the course count after a teacher's name.
  const NameProblem problem = hasControl(bytes) ? NameProblem::control : problemOf(text);
  if (problem != NameProblem::none) block.refuse(badText, named + " " + problemText(problem, text, longest));
  return text;
}

void readSchool(BlockReader& block, School& school) {
  block.line("della riga \"" + std::string(schoolHeader) + "\"");
  // Binds the length limit to give the one-argument check readText takes. The limit is captured by
  // value because the check outlives this call.
  const auto schoolText = [](std::size_t longest) {
    return [longest](std::string_view text) { return schoolTextProblem(text, longest); };
  };
  school.name = readText(block, "del nome della scuola", "il nome della scuola", schoolText(longestSchoolName),
                         longestSchoolName);
  school.year = readText(block, "dell'anno scolastico", "l'anno scolastico", schoolText(longestSchoolYear),
                         longestSchoolYear);
}

// The count includes the item now due: at teacher 3 of 5 the file still lacks 3, "ne mancano 3".
std::string missing(int count) { return count == 1 ? "ne manca 1" : "ne mancano " + std::to_string(count); }

// The names read so far, each with its teacher's number: a teacher is
// known by name, so no two may share one.
using NamesRead = std::map<std::string, int>;

// Reads one record in the order it is written: name, course count, courses, count of hours off,
// then a day and an hour for each. `number` counts from 1 and `left` includes this teacher.
Teacher readTeacher(BlockReader& block, const TimetableModel& model, NamesRead& names, int number, int left) {
  Teacher teacher;
  const std::string ordinal = "docente " + std::to_string(number);
  teacher.name = readText(block, "del " + ordinal + " (" + missing(left) + ")", ordinal + ": il nome",
                          teacherNameProblem, longestTeacherName);
  // emplace leaves an existing entry alone, so on a repeat `known` holds the earlier teacher's
  // number for the message. Checked before the next read, while the name is still the last field.
  if (const auto [known, added] = names.emplace(teacher.name, number); !added) {
    block.refuse(badText, ordinal + ": il nome \"" + teacher.name + "\" è già del docente " + std::to_string(known->second));
  }
  const std::string who = ordinal + " (" + teacher.name + ")";
  const std::string courses = std::to_string(model.courseCount);
  const int courseCount = block.bounded("del numero dei corsi del " + who, who + ", numero dei corsi", 0,
                                        model.courseCount, "ammessi da 0 a " + courses);
  for (int i = 0; i < courseCount; ++i) {
    teacher.courses.push_back(block.bounded("dei corsi del " + who + " (" + missing(courseCount - i) + ")",
                                            who + ", corso", 1, model.courseCount,
                                            model.courseCount == 0 ? "ma non ci sono corsi" : "ammessi da 1 a " + courses));
  }
  // Each day offers its hours plus hour 0 for the whole day: 6 days of 5 hours allow 6 * (5 + 1) =
  // 36 entries.
  const int mostOff = model.dayCount * (model.hourCount + 1);
  const int offCount = block.bounded("del numero delle ore non disponibili del " + who,
                                     who + ", numero delle ore non disponibili", 0, mostOff,
                                     "ammessi da 0 a " + std::to_string(mostOff));
  for (int i = 0; i < offCount; ++i) {
    const std::string due = "delle ore non disponibili del " + who + " (" + missing(offCount - i) + ")";
    const int16 day = block.bounded(due, who + ", giorno", 1, model.dayCount, "ammessi da 1 (lunedì) a 6 (sabato)");
    const int16 hour = block.bounded(due, who + ", ora", 0, model.hourCount,
                                     "ammesse da 0 (tutto il giorno) a " + std::to_string(model.hourCount));
    teacher.unavailable.push_back({day, hour});
  }
  tidyTeacher(teacher);
  return teacher;
}

}  // namespace

std::string formatTeachersBlock(const TimetableModel& model) {
  std::string text;
  if (model.teachers.empty() && model.school.empty()) return text;
  addLine(text, teachersMarker);
  addLine(text, schoolHeader);
  addLine(text, quoted(model.school.name) + "," + quoted(model.school.year));
  addLine(text, countHeader);
  addLine(text, " " + std::to_string(model.teachers.size()) + " ");
  addLine(text, recordHeader);
  for (const Teacher& teacher : model.teachers) {
    // Each list follows its own count, which tells the reader where it stops: "Rossi
    // Maria",2,1,4,1,3,0 is courses 1 and 4, then one entry, day 3 at hour 0.
    std::string record = quoted(teacher.name) + "," + std::to_string(teacher.courses.size());
    for (const int16 course : teacher.courses) record += "," + std::to_string(course);
    record += "," + std::to_string(teacher.unavailable.size());
    for (const TimeOff& off : teacher.unavailable) record += "," + std::to_string(off.day) + "," + std::to_string(off.hour);
    addLine(text, record);
  }
  return text;
}

void readTeachersBlock(TimetableReader& reader, TimetableModel& model) {
  // Exhaustion is tested first, so a file that ends with the cells returns without a read. A line
  // that is not the marker has been consumed by then.
  if (reader.exhausted() || trimmed(reader.wholeLine()) != teachersMarker) return;
  BlockReader block(reader);
  readSchool(block, model.school);
  block.line("della riga \"" + std::string(countHeader) + "\"");
  // The upper limit is that of int16 itself, so only a negative count can be refused here.
  const int count = block.bounded("del numero dei docenti", "numero dei docenti", 0, INT16_MAX, "non può essere negativo");
  block.line("della riga \"" + std::string(recordHeader) + "\"");
  NamesRead names;
  // Teachers are numbered from 1 in file order; with a count of 3 the number still due runs 3, 2,
  // 1.
  for (int i = 1; i <= count; ++i) model.teachers.push_back(readTeacher(block, model, names, i, count - i + 1));
}

}  // namespace orario
