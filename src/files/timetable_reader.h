#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/timetable_model.h"

namespace orario {

// The bytes of a timetable file as the reader sees them: a stream with a
// current position, taken either a whole line or one field at a time. The
// data ends at the physical end or at the first 0x1A. A line ends at CR LF,
// at a CR alone or at a LF alone (files typed on Linux or macOS).
//
// Every failure is a Failure whose place names the file and the line where
// the reader stopped: "readTimetableFile (CORSI.INP, line 12)".
class TimetableReader {
 public:
  TimetableReader(std::string_view bytes, std::string fileName);

  // The rest of the current line, its line end consumed. Quotes, commas and
  // blanks are plain text here. Like the text of a field, a view into the
  // bytes the reader was given.
  std::string_view wholeLine();
  // A number field: the integer at its start, 0 when there is none;
  // "Overflow" outside -32768 ... 32767.
  int16 numberField();
  // A text field, quoted or not: the text as the field holds it.
  std::string_view textField();

  // Where the field (or line) read last began: a value refused after it
  // was read fails there, so that the report names its own line.
  std::size_t lastFieldStart() const { return lastFieldStart_; }
  [[noreturn]] void failAt(std::size_t position, const std::string& text) const;

 private:
  bool atEnd() const { return position_ >= data_.size(); }
  // 0 when no line end starts here, else its length (1 or 2).
  std::size_t lineEndAt(std::size_t position) const;
  bool atLineEnd() const { return lineEndAt(position_) != 0; }
  void skipBlanks();
  // Past the end of a field: blanks (there are some only after a number
  // ended by a blank or after a closing quote), then one comma or one line
  // end; any other character is left to begin the next read.
  void endField();
  void requireData();
  std::string placeAt(std::size_t position) const;

  std::string_view data_;
  std::string fileName_;
  std::size_t position_ = 0;
  std::size_t lastFieldStart_ = 0;
};

}  // namespace orario
