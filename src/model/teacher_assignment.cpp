// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/teacher_assignment.h"

#include <algorithm>

#include "model/teacher_rules.h"

namespace orario {

namespace {

// Rebuilds the teacher list around one course: existing teachers gain or lose it in their old
// order, then unknown names are appended. The model is written only if the result differs.
bool named(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool assignTeachers(TimetableModel& model, int16 course, const std::vector<std::string>& names) {
  const std::vector<Teacher> before = model.teachers;
  std::vector<Teacher> after;
  for (Teacher teacher : model.teachers) {
    const bool hadCourses = !teacher.courses.empty();
    const bool keeps = named(names, teacher.name);
    if (keeps && !teaches(teacher, course)) {
      teacher.courses.push_back(course);
      // The binary search in teaches needs the courses ascending, so the appended number is sorted
      // in. Erasing keeps the order by itself.
      tidyTeacher(teacher);
    } else if (!keeps) {
      std::erase(teacher.courses, course);
    }
    // Only a teacher whose last course was just removed is dropped.
    if (hadCourses && teacher.courses.empty()) continue;
    after.push_back(std::move(teacher));
  }
  for (const std::string& name : names) {
    // Searches the new list, so a name repeated in the request finds the teacher just added.
    const bool known = std::any_of(after.begin(), after.end(), [&](const Teacher& t) { return t.name == name; });
    if (!known) after.push_back(Teacher{name, {course}, {}});
  }
  if (after == before) return false;
  model.teachers = std::move(after);
  return true;
}

}  // namespace orario
