// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/timetable_file_errors.h"
#include "model/timetable_model.h"

namespace orario {

// Ctrl-Z: where a timetable file's data ends, as DOS editors ended theirs.
constexpr char endOfData = 0x1A;

// The bytes of a timetable file as the reader sees them: a stream with a
// current position, taken either a whole line or one field at a time. The
// data ends at the physical end or at the first 0x1A. A line ends at CR LF,
// at a CR alone or at a LF alone (files typed on Linux or macOS).
//
// Every failure is a TimetableReadFailure whose place names the file and the
// line where the reader stopped, "readTimetableFile (CORSI.INP, line 12)",
// and whose ReadError says in Italian what was due there.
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

  // Whether the data has ended: nothing is left to read.
  bool exhausted() const { return atEnd(); }

  // What the next reads are for, named if the data ends or a number
  // overflows in one of them.
  void expect(const FieldDue& due) { due_ = due; }

  // Where the field (or line) read last began: a value refused after it
  // was read fails there, so that the report names its own line.
  std::size_t lastFieldStart() const { return lastFieldStart_; }
  // Fails with the report's text, explained by the problem and its detail,
  // both placed at the line of `position`.
  [[noreturn]] void failAt(std::size_t position, const std::string& text, ReadProblem problem,
                           std::string detail) const;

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
  int lineAt(std::size_t position) const;
  [[noreturn]] void fail(std::size_t reportAt, const std::string& text, ReadError error) const;

  std::string_view data_;
  // A file whose data end at its very first byte holds none, which is not
  // the same as a file with no bytes at all.
  bool endsAtFirstByte_ = false;
  std::string fileName_;
  std::size_t position_ = 0;
  std::size_t lastFieldStart_ = 0;
  FieldDue due_;
  // A quoted text whose closing quote never came runs to the end of the
  // data; the read that then finds no data names the quote's line.
  std::size_t unclosedQuoteAt_ = std::string_view::npos;
  FieldDue unclosedDue_;
};

}  // namespace orario
