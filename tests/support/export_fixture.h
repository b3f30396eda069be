// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orario::testing {

// A lesson cell of the fixture: section (1 = A, 2 = B), year, day, hour, course.
struct FixtureLesson {
  int section, year, day, hour, course;
};

// Two years of three lessons a day, lessons in both sections, and names that
// HTML, CSV and code page 437 each take apart: 1 "<b>" (yellow, its twins in
// section B year 2), 2 "R&D" (light red blinking), 3 O"K (unquoted, so the
// quote stays in the name; black), 4 "a,b" (light blue, its twins in section
// B year 1), 5 "T" and 0x8A, an e with a grave accent (white).
inline constexpr FixtureLesson hostileLessons[] = {
    {1, 1, 1, 1, 1}, {1, 1, 6, 3, 1}, {2, 2, 1, 1, 1}, {2, 2, 6, 3, 1},  // "<b>" and its twins
    {1, 2, 2, 2, 2},                                                     // "R&D"
    {1, 1, 3, 2, 3},                                                     // O"K
    {1, 2, 5, 1, 4}, {2, 1, 5, 1, 4},                                    // "a,b" and its twin
    {1, 1, 1, 2, 5},                                                     // "Tè"
};

inline std::string hostileTimetable() {
  std::string file =
      "Num Anni, Num; Ore; \r\n2,3\r\nNumero Corsi\r\n 5 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
      "\"<b>\",1,2,1,14\r\n"
      "\"R&D\",2,0,0,28\r\n"
      "O\"K,1,0,2,0\r\n"
      "\"a,b\",2,1,3,9\r\n"
      "T\x8A,1,0,4,15\r\n"
      "&&\r\n";
  for (int section = 1; section <= 2; ++section) {
    for (int year = 1; year <= 2; ++year) {
      for (int day = 1; day <= 6; ++day) {
        for (int hour = 1; hour <= 3; ++hour) {
          int course = 0;
          for (const FixtureLesson& l : hostileLessons) {
            if (l.section == section && l.year == year && l.day == day && l.hour == hour) course = l.course;
          }
          file += " " + std::to_string(course) + " \r\n";
        }
      }
    }
  }
  return file;
}

// The fixture's teachers, after its cell block: "Rossi Maria" teaches "<b>"
// and "R&D", cannot teach on Saturday (where "<b>" has a lesson: a
// conflict shown, not hidden) nor on Tuesday's 3rd hour; "Bianchi Luca"
// teaches "a,b" and, with her, "<b>"; "Neri Paolo" teaches nothing; "Tè"
// has no teacher. Then
// names a sheet's name cannot take as they are: 30 characters, the same in
// capitals (the first teaching O"K), and two that differ only by a
// character a sheet's name may not hold.
inline constexpr const char* fixtureTeachers =
    "&&DOCENTI\r\n"
    "Scuola, Anno Scolastico\r\n"
    "\"Scuola Media G. Verdi\",\"2026/27\"\r\n"
    "Numero Docenti\r\n"
    " 7 \r\n"
    "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n"
    "\"Rossi Maria\",2,1,2,2,6,0,2,3\r\n"
    "\"Bianchi Luca\",2,1,4,0\r\n"
    "\"Neri Paolo\",0,0\r\n"
    "\"Abbondanza Santamaria Giuseppe\",1,3,0\r\n"
    "\"ABBONDANZA SANTAMARIA GIUSEPPE\",0,0\r\n"
    "\"Rossi/Verdi\",0,0\r\n"
    "\"Rossi:Verdi\",0,0\r\n";

inline std::string hostileTimetableWithTeachers() { return hostileTimetable() + fixtureTeachers; }

}  // namespace orario::testing
