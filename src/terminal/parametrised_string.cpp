// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/parametrised_string.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "terminal/terminfo_expansion.h"

namespace orario {

namespace {

// Turns a capability into literal bytes and up to four fields marking where a parameter is
// printed, so that filling it in takes only copying and number printing. The constructor parses
// with learn, then compares the template's output with the library's; a string that fails either
// step is expanded by the library at each use. append and size choose between template and library
// by the same tests, so size gives the number of bytes append would add.
std::size_t digits(int value) {
  std::size_t n = 1;
  for (; value >= 10; value /= 10) ++n;
  return n;
}

}  // namespace

ParametrisedString::ParametrisedString(std::string capability) : capability_(std::move(capability)) {
  // The comparison fills in the parsed fields, so it runs only after a parse that succeeded.
  learnt_ = learn() && agreesWithLibrary();
}

bool ParametrisedString::learn() {
  const std::string& s = capability_;
  int increment = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      literals_ += s[i];
      continue;
    }
    if (++i == s.size()) return false;
    if (s[i] == '%') {
      literals_ += '%';
    } else if (s[i] == 'i') {
      // Reaches only the fields that come after it, as each takes the increment when it is made.
      increment = 1;
    } else if (s[i] == 'p' && i + 1 < s.size() && (s[i + 1] == '1' || s[i + 1] == '2')) {
      // Field::end is one byte, so no field can begin after more than 255 literal bytes.
      if (fieldCount_ == maxFields || literals_.size() > 255) return false;
      Field field{static_cast<std::uint8_t>(literals_.size()), static_cast<std::uint8_t>(s[i + 1] - '1'), false,
                  static_cast<std::int16_t>(increment)};
      i += 2;
      // An optional constant added or taken: %{n}%+ or %{n}%-.
      if (s.compare(i, 2, "%{") == 0) {
        int constant = 0;
        const char* first = s.data() + i + 2;
        const char* last = s.data() + s.size();
        const auto [end, error] = std::from_chars(first, last, constant);
        // Three bytes must remain before end[0] to end[2] are read. The bound on the constant
        // keeps the sum with the increment within 16 bits.
        if (error != std::errc{} || end == first || constant > 9999 || constant < -9999 || last - end < 3 || end[0] != '}' ||
            end[1] != '%' || (end[2] != '+' && end[2] != '-')) {
          return false;
        }
        field.add = static_cast<std::int16_t>(field.add + (end[2] == '+' ? constant : -constant));
        i = static_cast<std::size_t>(end + 3 - s.data());
      }
      if (s.compare(i, 2, "%d") == 0) {
        field.character = false;
      } else if (s.compare(i, 2, "%c") == 0) {
        field.character = true;
      } else {
        return false;
      }
      // Stops on the d or c; the loop's own step then passes it.
      ++i;
      // With ESC[%i%p1%d;%p2%dH the literals are ESC[;H and the fields end at 2 and 3, each adding
      // 1: parameters 4 and 9 print as ESC[5;10H.
      fields_[fieldCount_++] = field;
    } else {
      return false;  // any other operation is the library's
    }
  }
  // Checked again for the literals after the last field, since fill has room for 255 in all.
  return fieldCount_ > 0 && literals_.size() <= 255;
}

bool ParametrisedString::agreesWithLibrary() const {
  // A parameter printed as a character is tried with printable ones.
  std::array<bool, 2> character{};
  for (std::size_t f = 0; f < fieldCount_; ++f) {
    if (fields_[f].character) character[fields_[f].parameter] = true;
  }
  // The values on both sides of each change in digit count up to 100, and the largest one the
  // template accepts.
  static constexpr int counts[] = {0, 1, 9, 10, 99, 100, 9999};
  static constexpr int characters[] = {' ', 'a', 'b', '~'};
  const auto tried = [](bool isCharacter) {
    return isCharacter ? std::pair{characters, std::size(characters)} : std::pair{counts, std::size(counts)};
  };
  const auto [firstValues, firstCount] = tried(character[0]);
  const auto [secondValues, secondCount] = tried(character[1]);
  std::string mine;
  for (std::size_t a = 0; a < firstCount; ++a) {
    for (std::size_t b = 0; b < secondCount; ++b) {
      const int p1 = firstValues[a], p2 = secondValues[b];
      if (!printable(p1, p2)) continue;  // left to the library when asked for too
      mine.clear();
      fill(mine, p1, p2);
      if (mine != expandCapability(capability_, {p1, p2})) return false;
    }
  }
  return true;
}

bool ParametrisedString::printable(int p1, int p2) const {
  for (std::size_t f = 0; f < fieldCount_; ++f) {
    // The constant counts towards the range: with 32 added, a %c parameter of 94 gives 126 and
    // passes, while 95 gives 127 and does not.
    const int value = (fields_[f].parameter == 0 ? p1 : p2) + fields_[f].add;
    if (fields_[f].character ? value < 0x20 || value > 0x7E : value < 0) return false;
  }
  return true;
}

void ParametrisedString::fill(std::string& out, int p1, int p2) const {
  // Built in one buffer and appended at once: a move is a few bytes.
  std::array<char, 255 + maxFields * 5> text;
  char* at = text.data();
  std::size_t from = 0;
  for (std::size_t f = 0; f < fieldCount_; ++f) {
    const Field& field = fields_[f];
    at = std::copy(literals_.data() + from, literals_.data() + field.end, at);
    from = field.end;
    const int value = (field.parameter == 0 ? p1 : p2) + field.add;
    if (field.character) {
      *at++ = static_cast<char>(value);
    } else {
      // Five digits are enough: at most 9999 + 1 + 9999 = 19999. Callers have tested printable
      // first, so there is no minus sign.
      at = std::to_chars(at, at + 5, value).ptr;
    }
  }
  at = std::copy(literals_.data() + from, literals_.data() + literals_.size(), at);
  out.append(text.data(), static_cast<std::size_t>(at - text.data()));
}

void ParametrisedString::append(std::string& out, int p1, int p2) const {
  if (templated(p1, p2) && printable(p1, p2)) {
    fill(out, p1, p2);
  } else {
    out += expandCapability(capability_, {p1, p2});
  }
}

std::string ParametrisedString::operator()(int p1, int p2) const {
  std::string out;
  append(out, p1, p2);
  return out;
}

std::size_t ParametrisedString::size(int p1, int p2) const {
  if (!templated(p1, p2) || !printable(p1, p2)) return expandCapability(capability_, {p1, p2}).size();
  std::size_t size = literals_.size();
  for (std::size_t f = 0; f < fieldCount_; ++f) {
    const Field& field = fields_[f];
    size += field.character ? 1 : digits((field.parameter == 0 ? p1 : p2) + field.add);
  }
  return size;
}

}  // namespace orario
