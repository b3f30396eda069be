#pragma once

namespace orario {

// Where an install puts the files the program points its users to, under
// the prefix the build was configured with (/usr/local unless told).
// The timetables to start from: CORSI.INP, the demo, and VUOTO.INP.
extern const char* const installedExamples;
// The documents: file-format.md and README.md.
extern const char* const installedDocuments;

}  // namespace orario
