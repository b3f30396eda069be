// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace orario {

// A failure nobody answers on the spot: it unwinds to main, which writes the
// error report, e.g. "Overflow in readTimetableFile (CORSI.INP, line 4)".
class Failure : public std::runtime_error {
 public:
  Failure(std::string text, std::string place)
      : std::runtime_error(text + " in " + place), text_(std::move(text)), place_(std::move(place)) {}

  const std::string& text() const { return text_; }
  const std::string& place() const { return place_; }

 private:
  std::string text_;
  std::string place_;
};

// The program ends here, on purpose: Esc, "S" after a save, a STOP, or a
// timetable too large to show. Unwinds to main, which returns the status.
struct ProgramEnd {
  int status = 0;
  std::string message;  // repeated on standard error once the terminal is back
  // One more line for standard error, in Italian: why, and what would do.
  std::string explanation = "";
};

}  // namespace orario
