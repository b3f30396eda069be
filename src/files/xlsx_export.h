// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "base/failure.h"
#include "files/printed_from.h"
#include "model/timetable_model.h"

namespace orario {

// The timetable as the bytes of an Office Open XML workbook (.xlsx): a
// sheet for each class, named as its printed page ("1ª A", "2ª A", ...,
// then section B's), the days across and the hours down, each lesson its
// course's name in the course's print colour; then a sheet for each
// teacher, named as the teacher as far as a sheet's name may be (see
// sheetNames), each lesson its class and course ("2ª A MAT"), the hours the
// teacher cannot teach shaded, the hours taught and the gaps of each day
// and of the week under them; then a sheet "Corsi" with
// the course list and the hours left. Each sheet prints on A4 landscape,
// one page wide, its header holding the heading, when given, and the
// file's name. The library writes to a file: it goes to a private scratch
// folder, removed whatever happens. A refusal of the scratch folder or of
// the library throws Failure.
class WorkbookFailure : public Failure {
 public:
  // `explanation`: one Italian line for standard error, where and why.
  WorkbookFailure(std::string text, std::string place, std::string explanation)
      : Failure(std::move(text), std::move(place)), explanation_(std::move(explanation)) {}
  const std::string& explanation() const { return explanation_; }

 private:
  std::string explanation_;
};

std::string formatXlsxTimetable(const TimetableModel& model, const PrintedFrom& printedFrom);

// The longest heading a sheet's header takes whole, in characters.
constexpr std::size_t longestHeading = 100;

// A sheet's header: "&L" and the heading, when given, "&C" and the centre,
// when given, then "&RFile: " and the file's name, each "&" doubled; a
// name too long for the 255 characters a header may have loses its start
// to "…". UTF-8.
std::string sheetHeader(const PrintedFrom& printedFrom, const std::string& centre = "");

}  // namespace orario
