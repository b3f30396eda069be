// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "files/timetable_reader.h"
#include "model/timetable_model.h"

namespace orario {

// The teachers and the school's name and year, kept after the cell block
// of a timetable file behind a marker line of their own, which a reader of
// the cells alone never gets to. Code page 437, like the rest of the file.

// The line that announces the block.
constexpr std::string_view teachersMarker = "&&DOCENTI";

// The block as the writer writes it, every line ended by CR LF; nothing for
// a model with no teachers and no school words, so that such a file is
// written as before teachers were known.
std::string formatTeachersBlock(const TimetableModel& model);

// Reads the block into the model if the data after the cell block holds
// one (its first line, blanks at both ends dropped, is the marker); any
// other line there, or none, leaves the model without teachers, and lines
// after the block are not read. A malformed block fails as a malformed
// file does, at the line and field of the fault.
void readTeachersBlock(TimetableReader& reader, TimetableModel& model);

}  // namespace orario
