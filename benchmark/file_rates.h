#pragma once

#include <string>

#include "model/timetable_model.h"

namespace orario::bench {

// Operations per second of the timetable reader and writer alone, in this
// process, on one model.
struct FileRates {
  long fileBytes = 0;
  double parses = 0;   // parseTimetable of the bytes in memory
  double loads = 0;    // loadTimetableFile: read the file and parse it
  double formats = 0;  // formatTimetable into memory
  double saves = 0;    // writeTimetableFile: a new file, flushed to disk, renamed over the old one
};

FileRates measureFileRates(const TimetableModel& model, const std::string& directory);

}  // namespace orario::bench
