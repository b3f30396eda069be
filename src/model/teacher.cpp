// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/teacher.h"

#include <algorithm>

#include "base/utf8.h"

namespace orario {

namespace {

// Checks names and school texts, and puts a teacher's lists into the sorted, repeat-free form. The
// text checks return the first problem found, so their order decides which one is reported for a
// text with several.
NameProblem textProblem(std::string_view text, std::size_t longest, bool commaAllowed) {
  if (!isWellFormedUtf8(text)) return NameProblem::notUtf8;
  for (const char c : text) {
    // Bytes of multi-byte characters are 0x80 and above; where char is signed they would be
    // negative and pass for control characters.
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) return NameProblem::control;
    if (c == '"') return NameProblem::quote;
    if (c == ',' && !commaAllowed) return NameProblem::comma;
  }
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return NameProblem::outerBlank;
  // Counted last, on text already known to be well-formed UTF-8.
  if (characterCount(text) > longest) return NameProblem::tooLong;
  return NameProblem::none;
}

template <typename T>
void ascendingOnce(std::vector<T>& items) {
  // std::unique drops only neighbouring repeats, so the sort must come first: 5, 3, 5 becomes 3,
  // 5, 5 and then 3, 5.
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
}

}  // namespace

NameProblem teacherNameProblem(std::string_view name) {
  if (name.empty()) return NameProblem::empty;
  return textProblem(name, longestTeacherName, false);
}

NameProblem schoolTextProblem(std::string_view text, std::size_t longest) { return textProblem(text, longest, true); }

void tidyTeacher(Teacher& teacher) {
  ascendingOnce(teacher.courses);
  ascendingOnce(teacher.unavailable);
}

}  // namespace orario
