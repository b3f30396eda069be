// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/teacher_texts.h"

#include "base/utf8.h"
#include "model/teacher_rules.h"
#include "model/week_words.h"
#include "screen/cp437.h"
#include "screen/screen_buffer.h"

namespace orario {

namespace {

// Builds the Italian sentences about teachers, courses and conflicts as UTF-8 strings, reading the
// model without changing it. Small helpers look up names and give an empty text for a teacher or
// course that is not found, so the sentence builders can join their results without testing them.
// Course names are converted from code page 437 on the way, while teacher names are taken as they
// are.
std::string teacherName(const TimetableModel& model, int teacher) {
  return teacher >= 0 && static_cast<std::size_t>(teacher) < model.teachers.size()
             ? model.teachers[static_cast<std::size_t>(teacher)].name
             : "";
}

std::string courseName(const TimetableModel& model, int course) {
  const Course* found = findCourse(model, course);
  return found != nullptr ? utf8FromCp437(found->name) : "";
}

// Only 1 takes the singular, so zero reads "0 ore".
std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "lunedì 3 ore e 1 buca", "martedì 2 ore", "mercoledì libero".
std::string dayText(int day, const TeacherDay& taught) {
  std::string text = dayName(day) + " ";
  if (taught.hours == 0) return text + "libero";
  text += counted(taught.hours, "ora", "ore");
  if (taught.gaps > 0) text += " e " + counted(taught.gaps, "buca", "buche");
  return text;
}

}  // namespace

std::string conflictNotice(const TimetableModel& model, const std::vector<TeacherConflict>& conflicts) {
  if (conflicts.empty()) return "";
  // The number announced counts lessons, not entries of the list; it also decides between singular
  // and plural and whether "la prima" is said.
  const std::size_t lessons = lessonsInConflict(conflicts);
  const TeacherConflict& first = conflicts.front();
  const std::string where =
      teacherName(model, first.teacher) + " " + dayName(first.lesson.day) + " " + hourName(first.lesson.hour);
  const std::string count = lessons == 1 ? "1 lezione in conflitto" : std::to_string(lessons) + " lezioni in conflitto";
  const std::string text = "Attenzione: " + count + (lessons == 1 ? ", " : ", la prima ") + where;
  // Row 25 has 80 columns: a long name keeps them all for the count and the first.
  if (characterCount(text) <= screenColumns) return text;
  // Shorter by the 12 characters of "Attenzione: ", and with several lessons by 9 more, as ", la
  // prima " becomes ": ". A plural text of 100 characters thus comes out at 79. The result is not
  // measured again.
  return count + ": " + where;
}

std::string conflictLine(const TimetableModel& model, const TeacherConflict& conflict) {
  const Slot& at = conflict.lesson;
  std::string line = dayName(at.day) + " " + hourName(at.hour) + ", " + className(at.year) + " " +
                     courseName(model, conflict.course) + ": " + teacherName(model, conflict.teacher);
  if (conflict.kind == TeacherConflict::Kind::elsewhere) {
    return line + " è anche in " + className(conflict.other.year) + " con " + courseName(model, conflict.other.course);
  }
  // A negative teacher turns into a huge index here, so the single comparison with size() rejects
  // it too.
  const std::size_t index = static_cast<std::size_t>(conflict.teacher);
  const bool wholeDayOff = index < model.teachers.size() && dayOff(model.teachers[index], at.day);
  line += " non è disponibile il " + dayName(at.day);
  return wholeDayOff ? line : line + " alla " + hourName(at.hour);
}

std::string teacherWeekLine(const TimetableModel& model, int teacher) {
  const TeacherWeek week = teacherWeek(model, teacher);
  std::string line = teacherName(model, teacher) + ": " + counted(week.hours, "ora", "ore") + ", " +
                     (week.gaps == 0 ? "nessuna buca" : counted(week.gaps, "buca", "buche")) + ";";
  // Days count from 1 and index week.days directly, so its entry 0 is not read here.
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    line += (day == 1 ? " " : ", ") + dayText(day, week.days[static_cast<std::size_t>(day)]);
  }
  return line;
}

std::string placementRefusal(const TimetableModel& model, const PlacementCheck& check, Slot slot) {
  const std::string who = teacherName(model, check.teacher) + ": ";
  if (check.bar == PlacementBar::teacherElsewhere) {
    return who + "già in " + className(check.elsewhere.year) + " con " + courseName(model, check.elsewhere.course) +
           ", " + dayName(slot.day) + " " + hourName(slot.hour);
  }
  // Every other answer of the check, an allowed placement included, ends in the empty text.
  if (check.bar != PlacementBar::teacherUnavailable) return "";
  const std::size_t index = static_cast<std::size_t>(check.teacher);
  // A day wholly off is named without the hour, since another hour of that day would not help;
  // otherwise the refusal names the hour as well.
  if (index < model.teachers.size() && dayOff(model.teachers[index], slot.day)) {
    return who + "non disponibile il " + dayName(slot.day);
  }
  return who + "non disponibile " + dayName(slot.day) + " " + hourName(slot.hour);
}

std::string courseWithClass(const TimetableModel& model, int course) {
  const Course* found = findCourse(model, course);
  if (found == nullptr) return "";
  return courseName(model, course) + " " + className(found->yearA);
}

// The separator matches what namesTyped splits at: the comma parts the names and the blank after
// it is trimmed, so this text can be offered for editing and read back as the same list.
std::string teacherNamesOf(const TimetableModel& model, int course) {
  std::string names;
  for (const int teacher : teachersOf(model, course)) {
    if (!names.empty()) names += ", ";
    names += teacherName(model, teacher);
  }
  return names;
}

std::string choiceWords(const TimetableModel& model, int course) {
  const std::string names = teacherNamesOf(model, course);
  const std::string words = courseWithClass(model, course);
  return names.empty() ? words : words + " · " + names;
}

std::string teachersQuestion(const TimetableModel& model, int course) {
  return "Docenti di " + courseWithClass(model, course) + " ? ";
}

std::string nameRefusal(NameProblem problem, const std::string& name) {
  // namesTyped lets no comma and no empty piece through, so those problems do not arise from a
  // typed answer and share the closing sentence. With each enumerator listed and no default, a
  // compiler can warn when a new one is added.
  switch (problem) {
    case NameProblem::none:
      return "";
    case NameProblem::tooLong:
      return "Nome troppo lungo (più di " + std::to_string(longestTeacherName) + " caratteri): " + name;
    case NameProblem::quote:
      return "Nome non ammesso, contiene le virgolette: " + name;
    case NameProblem::empty:
    case NameProblem::outerBlank:
    case NameProblem::comma:
    case NameProblem::control:
    case NameProblem::notUtf8:
      break;
  }
  return "Nome non ammesso, contiene un carattere di controllo";
}

}  // namespace orario
