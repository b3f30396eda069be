#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orario {

// A terminfo string with its numeric parameters (%p1 ... %p9) filled in,
// in the terminal's own parameter language: %d and the other printf
// forms, %i, constants, arithmetic, comparisons and %? %t %e %;. Strings
// as parameters are not needed for drawing and read as 0.
std::string expandTerminfo(std::string_view capability, std::initializer_list<int> parameters = {});

// A string that only prints its parameters as decimals (%pN%d), perhaps
// counting the first two from 1 (%i, before them), as the cursor moves of
// nearly every terminal do: taken apart once, so that filling it in is a
// few appends instead of a run of the parameter language. It gives what
// expandTerminfo gives.
class SimpleTerminfo {
 public:
  // Nothing for a string that does anything else.
  static std::optional<SimpleTerminfo> of(std::string_view capability);
  void appendTo(std::string& out, std::initializer_list<int> parameters) const;
  // The size of what appendTo would append, without building it.
  std::size_t length(std::initializer_list<int> parameters) const;

 private:
  struct Piece {
    std::string literal;    // sent as it is
    int parameter = -1;     // then this parameter (0-based) in decimal; -1: none
  };
  int value(const Piece& piece, std::initializer_list<int> parameters) const;

  std::vector<Piece> pieces_;
  std::size_t literalSize_ = 0;  // of all the pieces' literals
  bool countsFromOne_ = false;
};

// A terminfo string to fill in again and again: taken apart once where it
// is simple, else run through the whole language each time.
class PreparedTerminfo {
 public:
  explicit PreparedTerminfo(std::string capability)
      : capability_(std::move(capability)), simple_(SimpleTerminfo::of(capability_)) {}
  bool empty() const { return capability_.empty(); }
  // Filled in by a few appends, not by a run of the language.
  bool takenApart() const { return simple_.has_value(); }
  void appendTo(std::string& out, std::initializer_list<int> parameters) const;
  // The size of what appendTo would append.
  std::size_t length(std::initializer_list<int> parameters) const;

 private:
  std::string capability_;
  std::optional<SimpleTerminfo> simple_;
};

// The string without its delays ("$<5>", "$<2*/>"): a terminal emulator
// needs no padding, and the bytes would only slow the line down.
std::string withoutDelays(std::string_view capability);

}  // namespace orario
