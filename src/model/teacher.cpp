// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/teacher.h"

#include <algorithm>

namespace orario {

namespace {

// The length of the well-formed UTF-8 character at the start of text, or 0.
std::size_t wellFormedLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
  return length;
}

bool wellFormed(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = wellFormedLength(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

NameProblem textProblem(std::string_view text, std::size_t longest, bool commaAllowed) {
  if (!wellFormed(text)) return NameProblem::notUtf8;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) return NameProblem::control;
    if (c == '"') return NameProblem::quote;
    if (c == ',' && !commaAllowed) return NameProblem::comma;
  }
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return NameProblem::outerBlank;
  if (characterCount(text) > longest) return NameProblem::tooLong;
  return NameProblem::none;
}

template <typename T>
void ascendingOnce(std::vector<T>& items) {
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
}

}  // namespace

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) i += std::max<std::size_t>(1, wellFormedLength(utf8.substr(i)));
  return count;
}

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
