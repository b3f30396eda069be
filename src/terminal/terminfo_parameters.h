#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace orario {

// A terminfo string with its numeric parameters (%p1 ... %p9) filled in,
// in the terminal's own parameter language: %d and the other printf
// forms, %i, constants, arithmetic, comparisons and %? %t %e %;. Strings
// as parameters are not needed for drawing and read as 0.
std::string expandTerminfo(std::string_view capability, std::initializer_list<int> parameters = {});

// The string without its delays ("$<5>", "$<2*/>"): a terminal emulator
// needs no padding, and the bytes would only slow the line down.
std::string withoutDelays(std::string_view capability);

}  // namespace orario
