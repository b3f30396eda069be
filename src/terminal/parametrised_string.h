// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orario {

// A terminfo string with numeric parameters (one or two), filled in for a
// press without the terminfo library where it can be: a string of the
// plain kind (bytes as they are, %%, %i, and each parameter printed with
// %d or %c, a constant added or taken first with %{n}%+ or %{n}%-) is
// learnt as a template once, and kept only where the library's own
// expansions agree with it for every value tried. Any other string, and
// any value outside those tried, is left to the library (tiparm), the one
// interpreter of the general case.
class ParametrisedString {
 public:
  ParametrisedString() = default;
  explicit ParametrisedString(std::string capability);

  bool empty() const { return capability_.empty(); }
  const std::string& capability() const { return capability_; }
  // Whether it is filled in from the template, for those values.
  bool templated() const { return learnt_; }
  bool templated(int p1, int p2 = 0) const { return learnt_ && checked(p1) && checked(p2); }

  std::string operator()(int p1 = 0, int p2 = 0) const;
  void append(std::string& out, int p1 = 0, int p2 = 0) const;
  std::size_t size(int p1 = 0, int p2 = 0) const;

 private:
  // Where a parameter is printed, after the literal bytes up to `end`.
  struct Field {
    std::uint8_t end = 0;
    std::uint8_t parameter = 0;  // 0 or 1
    bool character = false;      // %c, else %d
    std::int16_t add = 0;        // %i and the constant
  };
  static constexpr std::size_t maxFields = 4;
  // The values tried against the library at the start: every count or
  // place a screen of up to 9999 rows or columns needs.
  static bool checked(int value) { return value >= 0 && value <= 9999; }
  bool learn();
  bool agreesWithLibrary() const;
  void fill(std::string& out, int p1, int p2) const;
  // The value a field prints: in range for %c (a printable character) too.
  bool printable(int p1, int p2) const;

  std::string capability_;
  bool learnt_ = false;
  std::string literals_;
  std::array<Field, maxFields> fields_{};
  std::uint8_t fieldCount_ = 0;
};

}  // namespace orario
