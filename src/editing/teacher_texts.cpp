// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/teacher_texts.h"

#include "base/utf8.h"
#include "model/teacher_rules.h"
#include "model/week_words.h"
#include "screen/cp437.h"
#include "screen/screen_buffer.h"

namespace orario {

namespace {

std::string teacherName(const TimetableModel& model, int teacher) {
  return teacher >= 0 && static_cast<std::size_t>(teacher) < model.teachers.size()
             ? model.teachers[static_cast<std::size_t>(teacher)].name
             : "";
}

std::string courseName(const TimetableModel& model, int course) {
  const Course* found = findCourse(model, course);
  return found != nullptr ? utf8FromCp437(found->name) : "";
}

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
  const std::size_t lessons = lessonsInConflict(conflicts);
  const TeacherConflict& first = conflicts.front();
  const std::string where =
      teacherName(model, first.teacher) + " " + dayName(first.lesson.day) + " " + hourName(first.lesson.hour);
  const std::string count = lessons == 1 ? "1 lezione in conflitto" : std::to_string(lessons) + " lezioni in conflitto";
  const std::string text = "Attenzione: " + count + (lessons == 1 ? ", " : ", la prima ") + where;
  // Row 25 has 80 columns: a long name keeps them all for the count and the first.
  if (characterCount(text) <= screenColumns) return text;
  return count + ": " + where;
}

std::string conflictLine(const TimetableModel& model, const TeacherConflict& conflict) {
  const Slot& at = conflict.lesson;
  std::string line = dayName(at.day) + " " + hourName(at.hour) + ", " + className(at.year) + " " +
                     courseName(model, conflict.course) + ": " + teacherName(model, conflict.teacher);
  if (conflict.kind == TeacherConflict::Kind::elsewhere) {
    return line + " è anche in " + className(conflict.other.year) + " con " + courseName(model, conflict.other.course);
  }
  const std::size_t index = static_cast<std::size_t>(conflict.teacher);
  const bool wholeDayOff = index < model.teachers.size() && dayOff(model.teachers[index], at.day);
  line += " non è disponibile il " + dayName(at.day);
  return wholeDayOff ? line : line + " alla " + hourName(at.hour);
}

std::string teacherWeekLine(const TimetableModel& model, int teacher) {
  const TeacherWeek week = teacherWeek(model, teacher);
  std::string line = teacherName(model, teacher) + ": " + counted(week.hours, "ora", "ore") + ", " +
                     (week.gaps == 0 ? "nessuna buca" : counted(week.gaps, "buca", "buche")) + ";";
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    line += (day == 1 ? " " : ", ") + dayText(day, week.days[static_cast<std::size_t>(day)]);
  }
  return line;
}

}  // namespace orario
