// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/timetable_model.h"

namespace orario {

// Every placed lesson as CSV (RFC 4180: CR LF line ends, a field with a
// comma, a double quote or a line end quoted, its quotes doubled), UTF-8:
// the header "sezione,anno,giorno,ora,corso", then one line per lesson,
// section A then B (the section-B twins are lessons of section B), each by
// year, day (1 = Monday ... 6) and hour. A timetable with teachers has a
// last column "docenti": the lesson's teachers, "Rossi Maria; Bianchi Luca".
std::string formatCsvLessons(const TimetableModel& model);

}  // namespace orario
