// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orario {

// The files the program's hints point its users to, where they are for the
// program running: beside it when installed (under whatever prefix the
// install was given), the checkout's when it runs from its build folder,
// else where the configured install puts them.
// The folder of the timetables to start from: CORSI.INP, the demo, and
// VUOTO.INP.
std::string examplesFolder();
// The description of the file format.
std::string fileFormatDocument();

}  // namespace orario
