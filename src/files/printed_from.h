// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orario {

// What every printed page or sheet says of where it comes from: the file
// the timetable was read from, as the user named it, the day it was made
// ("25/12/2026"), and the school's own heading ("Scuola Media Statale G.
// Verdi, a.s. 2026/27"; "" for none), each in the user's charset.
struct PrintedFrom {
  std::string fileName;
  std::string date;
  std::string heading = "";
};

}  // namespace orario
