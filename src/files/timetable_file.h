// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_stamp.h"
#include "model/timetable_model.h"

namespace orario {

// Parses the bytes of a timetable file into a new model. A malformed file
// throws Failure with the failure's text and the place, for example
// "Input past end of file in readTimetableFile (CORSI.INP, line 12)".
TimetableModel parseTimetable(std::string_view bytes, const std::string& fileName);

// Reads and parses the named file ("File not found" and the refused-read
// texts as Failure), leaving every program state untouched.
TimetableModel loadTimetableFile(const std::string& fileName);

// The writer's form of a model, every line ended by CR LF.
std::string formatTimetable(const TimetableModel& model);

// Writes the writer's form of the model to the named file (replaceFile);
// `written` as there.
void writeTimetableFile(const TimetableModel& model, const std::string& fileName,
                        std::optional<FileStamp>* written = nullptr);

}  // namespace orario
