// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_names.h"

#include <set>
#include <string_view>

#include "base/utf8.h"

namespace orario {

namespace {

// Works out sheet names one wanted name at a time, on UTF-32 text so that cutting and comparing go
// by character, and gives the results back as UTF-8. A wanted name is first cleaned into a legal
// base, then numbered until its folded form is missing from one set shared by the reserved, taken
// and already chosen names. Of two equal wanted names the earlier is therefore served first.
std::u32string decoded(std::string_view utf8) {
  std::u32string out;
  while (!utf8.empty()) {
    const DecodedCharacter next = decodeUtf8Character(utf8);
    const bool whole = next.status == DecodedCharacter::Status::complete;
    out += whole ? next.character : U'\uFFFD';
    utf8.remove_prefix(whole ? next.length : 1);
  }
  return out;
}

std::string encoded(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) appendUtf8(out, c);
  return out;
}

std::size_t utf16Units(const std::u32string& text) {
  std::size_t units = 0;
  for (const char32_t c : text) units += c > 0xFFFF ? 2 : 1;
  return units;
}

// Drops whole characters from the end, so one above U+FFFF, worth two units, is never split; the
// result may then fall a unit short.
std::u32string cutTo(std::u32string text, std::size_t units) {
  while (utf16Units(text) > units) text.pop_back();
  return text;
}

// Case folded as the spreadsheet compares names: the Latin letters, the
// accented ones of Latin-1 included.
std::u32string folded(std::u32string text) {
  for (char32_t& c : text) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
  }
  return text;
}

bool isEdge(char32_t c) { return c == U'\'' || c == U' '; }

std::u32string trimmed(std::u32string text) {
  while (!text.empty() && isEdge(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && isEdge(text[start])) ++start;
  return text.substr(start);
}

std::u32string cleaned(std::string_view wanted) {
  std::u32string text = decoded(wanted);
  for (char32_t& c : text) {
    if (std::u32string_view(U"[]:*?/\\").find(c) != std::u32string_view::npos) c = U'-';
  }
  // Trimmed first so that outer blanks use up none of the 31 units, and again because the cut can
  // leave a blank or an apostrophe at the end.
  text = trimmed(cutTo(trimmed(text), longestSheetName));
  return text.empty() ? U"Foglio" : text;
}

}  // namespace

std::vector<std::string> sheetNames(const std::vector<std::string>& taken, const std::vector<std::string>& wanted) {
  std::set<std::u32string> used = {U"history"};
  for (const std::string& name : taken) used.insert(folded(decoded(name)));
  std::vector<std::string> names;
  for (const std::string& name : wanted) {
    const std::u32string base = cleaned(name);
    std::u32string chosen = base;
    for (int repeat = 2; used.contains(folded(chosen)); ++repeat) {
      std::u32string suffix;
      for (const char c : " (" + std::to_string(repeat) + ")") suffix += static_cast<char32_t>(c);
      // Built from the base on every pass, not from the last attempt: " (2)" takes 4 units and
      // leaves 27 for the name, " (10)" leaves 26.
      chosen = trimmed(cutTo(base, longestSheetName - suffix.size())) + suffix;
    }
    used.insert(folded(chosen));
    names.push_back(encoded(chosen));
  }
  return names;
}

}  // namespace orario
