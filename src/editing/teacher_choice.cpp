// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/teacher_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editing/edit_history.h"
#include "editing/notice.h"
#include "editing/teacher_texts.h"
#include "model/teacher_assignment.h"
#include "screen/cp437.h"

namespace orario {

namespace {

// Turns a typed answer into a course's teachers. namesTyped splits the code page 437 text at its
// commas, with trimmed cleaning each piece, and gives UTF-8 names; onTeachersAnswer then checks
// the course, the cut and each name, and calls assignTeachers only when all have passed. A refusal
// therefore leaves the timetable and the history as they were.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The names between the commas, each once, in the order typed; empty
// pieces ("Rossi Maria, , Bianchi Luca") dropped.
std::vector<std::string> namesTyped(std::string_view typed) {
  std::vector<std::string> names;
  for (;;) {
    // Without a further comma the position is npos, so substr takes the whole rest and the last
    // name goes through the same steps. "A, ,B,A" gives A and B.
    const std::size_t comma = typed.find(',');
    const std::string name = utf8FromCp437(trimmed(typed.substr(0, comma)));
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    if (comma == std::string_view::npos) return names;
    typed.remove_prefix(comma + 1);
  }
}

}  // namespace

bool onTeachersAnswer(TimetableModel& model, EditState& edit, std::string_view typed, AnswerCut cut) {
  const int16 course = chosenCourse(edit);
  if (findCourse(model, course) == nullptr) return false;
  const std::vector<std::string> names = namesTyped(typed);
  // All erased: no teachers, whatever could not be typed in.
  if (names.empty()) cut = AnswerCut::none;
  switch (cut) {
    case AnswerCut::rowFull:
      showNotice(edit, "Riga piena: l'ultimo nome potrebbe essere tagliato, docenti non cambiati", true);
      return false;
    case AnswerCut::namesNotTyped:
      showNotice(edit, "Nomi che il terminale non sa scrivere o troppo lunghi: docenti non cambiati", true);
      return false;
    case AnswerCut::none:
      break;
  }
  for (const std::string& name : names) {
    const NameProblem problem = teacherNameProblem(name);
    if (problem == NameProblem::none) continue;
    showNotice(edit, nameRefusal(problem, name), true);
    return false;
  }
  // Copied before assignTeachers alters the list, since the history step holds the whole list
  // before and after. When assignTeachers returns false no step is recorded, yet the answer still
  // counts as accepted.
  const std::vector<Teacher> before = model.teachers;
  if (assignTeachers(model, course, names)) remember(edit.history, TeachersChange{before, model.teachers});
  return true;
}

}  // namespace orario
