#pragma once

#include <string>

namespace orario {

// The failure text for an errno of an open, read, write or close of a
// timetable file. A missing file is "File not found" to the reader and a
// missing directory "Path/File access error" to the writer, so ENOENT is
// each caller's own.
std::string fileRefusalText(int error);

}  // namespace orario
