// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/timetable_reader.h"

#include <cstdint>

#include "base/shown_name.h"

namespace orario {

namespace {

// The space alone is skipped as a blank. A tab stays part of its field, so a number behind a tab
// reads as 0.
constexpr char blank = ' ';
constexpr char quote = '"';
constexpr char comma = ',';
constexpr char cr = '\r';
constexpr char lf = '\n';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The integer at the start of a number field; nothing = 0. Digits past the
// range stop counting once the value is out of it, so a long run of digits
// cannot overflow the arithmetic.
bool valueOf(std::string_view field, int16& value) {
  // What follows the digits is ignored: "12abc" gives 12, while "abc", "-" and an empty field give
  // 0. False means out of range only, and then value is left as it was.
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
    negative = field[i] == '-';
    ++i;
  }
  // One more than the largest magnitude allowed, that of -32768. With 32768 as the limit,
  // "-327680" would stop counting at 32768 and pass as -32768. The largest magnitude reached is
  // 327689, well within 32 bits.
  constexpr std::int32_t pastRange = 32769;
  std::int32_t magnitude = 0;
  bool anyDigit = false;
  for (; i < field.size() && isDigit(field[i]); ++i) {
    anyDigit = true;
    if (magnitude < pastRange) magnitude = magnitude * 10 + (field[i] - '0');
  }
  if (!anyDigit) {
    value = 0;
    return true;
  }
  const std::int32_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT16_MIN || signedValue > INT16_MAX) return false;
  value = static_cast<int16>(signedValue);
  return true;
}

// The integer a number field starts with, as written: its sign and digits.
std::string_view numberPart(std::string_view field) {
  // Cuts "99999abc" to "99999" for the overflow message, by the same rule for sign and digits as
  // valueOf.
  std::size_t end = field.empty() || (field[0] != '-' && field[0] != '+') ? 0 : 1;
  while (end < field.size() && isDigit(field[end])) ++end;
  return field.substr(0, end);
}

}  // namespace

// Without a mark, find gives npos and substr keeps everything. The flag has to come from the uncut
// bytes, since data_ no longer holds the mark.
TimetableReader::TimetableReader(std::string_view bytes, std::string fileName)
    : data_(bytes.substr(0, bytes.find(endOfData))),
      endsAtFirstByte_(!bytes.empty() && bytes.front() == endOfData),
      fileName_(std::move(fileName)) {}

// The length of the line end at a position, 0 when there is none. CR LF counts as one end of 2
// bytes, a lone CR or LF as one of 1.
std::size_t TimetableReader::lineEndAt(std::size_t position) const {
  if (position >= data_.size()) return 0;
  if (data_[position] == lf) return 1;
  if (data_[position] != cr) return 0;
  return position + 1 < data_.size() && data_[position + 1] == lf ? 2 : 1;
}

void TimetableReader::skipBlanks() {
  while (!atEnd() && data_[position_] == blank) ++position_;
}

// Takes one separator at most. In "3 ,4" the blank and the comma both go; in "3 4" the 4 is left
// for the next read. After "3," at the end of a line the line end remains, so the next number
// reads as 0.
void TimetableReader::endField() {
  skipBlanks();
  if (atEnd()) return;
  if (data_[position_] == comma) {
    ++position_;
  } else {
    position_ += lineEndAt(position_);  // any other character begins the next read
  }
}

void TimetableReader::requireData() {
  if (!atEnd()) return;
  const std::string pastEnd = "Input past end of file";
  // An unclosed quote has swallowed the rest of the data, so it is the cause of this end. The
  // ReadError gives the line of the quote, while the failure's place gives the line of the end.
  if (unclosedQuoteAt_ != std::string_view::npos) {
    fail(position_, pastEnd,
         {ReadProblem::UnclosedQuote, fileName_, lineAt(unclosedQuoteAt_), unclosedQuoteDetail(unclosedDue_)});
  }
  fail(position_, pastEnd, {ReadProblem::EndOfData, fileName_, lineAt(position_), endOfDataDetail(due_, endsAtFirstByte_)});
}

// An empty line is still data and gives an empty view; the last line needs no line end.
std::string_view TimetableReader::wholeLine() {
  requireData();
  lastFieldStart_ = position_;
  const std::size_t start = position_;
  while (!atEnd() && !atLineEnd()) ++position_;
  const std::string_view line = data_.substr(start, position_ - start);
  position_ += lineEndAt(position_);
  return line;
}

int16 TimetableReader::numberField() {
  // Checked before the blanks are skipped: data that ends in blanks still gives one more field,
  // read as 0.
  requireData();
  skipBlanks();
  lastFieldStart_ = position_;
  const std::size_t start = position_;
  while (!atEnd() && data_[position_] != comma && data_[position_] != blank && !atLineEnd()) ++position_;
  const std::string_view field = data_.substr(start, position_ - start);
  int16 value = 0;
  // Thrown before endField, with the field's start as position, so the report names the line the
  // number is on.
  if (!valueOf(field, value)) failAt(start, "Overflow", ReadProblem::Overflow, overflowDetail(due_, numberPart(field)));
  endField();
  return value;
}

std::string_view TimetableReader::textField() {
  requireData();
  skipBlanks();
  lastFieldStart_ = position_;
  if (!atEnd() && data_[position_] == quote) {
    const std::size_t start = position_ + 1;
    // Inside quotes commas and line ends belong to the text: "A, B" is one field. The first quote
    // after the opening one closes it.
    std::size_t close = data_.find(quote, start);
    if (close == std::string_view::npos) {
      // Nothing fails yet. The text is returned, and the next read finds no data and reports the
      // quote; due_ is copied because it will have moved on by then.
      close = data_.size();  // an unclosed quote runs to the end of the data
      unclosedQuoteAt_ = position_;
      unclosedDue_ = due_;
    }
    const std::string_view text = data_.substr(start, close - start);
    position_ = close;
    if (!atEnd()) {
      ++position_;  // the closing quote
      endField();
    }
    return text;
  }
  const std::size_t start = position_;
  while (!atEnd() && data_[position_] != comma && !atLineEnd()) ++position_;
  // Blanks within an unquoted text stay, those before the comma or line end go. Quoted text keeps
  // its own.
  std::size_t end = position_;
  while (end > start && data_[end - 1] == blank) --end;
  const std::string_view text = data_.substr(start, end - start);
  endField();
  return text;
}

int TimetableReader::lineAt(std::size_t position) const {
  // Lines are counted only when a failure names one: the reads stay plain.
  int line = 1;
  for (std::size_t i = 0; i < position && i < data_.size();) {
    const std::size_t length = lineEndAt(i);
    if (length == 0) {
      ++i;
      continue;
    }
    ++line;
    i += length;
  }
  return line;
}

// The line in the place comes from reportAt and the one in error from the caller, so the two may
// differ, as for an unclosed quote.
void TimetableReader::fail(std::size_t reportAt, const std::string& text, ReadError error) const {
  throw TimetableReadFailure(text, "readTimetableFile (" + shownName(fileName_) + ", line " + std::to_string(lineAt(reportAt)) + ")",
                             std::move(error));
}

void TimetableReader::failAt(std::size_t position, const std::string& text, ReadProblem problem,
                             std::string detail) const {
  fail(position, text, {problem, fileName_, lineAt(position), std::move(detail)});
}

}  // namespace orario
