// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace orario {

// A terminal's terminfo entry, asked by capability name. The console backs
// it with the terminfo library (see terminfo_lookup.h); tests hand in a
// literal table.
struct TerminfoLookup {
  std::function<const char*(const char*)> string;  // nullptr when absent
  std::function<int(const char*)> number;          // -1 when absent
  std::function<bool(const char*)> flag;
};

// What the terminal offers for drawing. Strings are as in terminfo, delays
// taken out; an empty string is a capability the terminal lacks. The ones
// with parameters are expanded with expandCapability (terminfo_expansion.h).
struct OutputCapabilities {
  // Cursor moves.
  std::string cup;               // absolute: row, column (0-based parameters)
  std::string home;
  std::string hpa, vpa;          // column only, row only
  std::string cuf, cuf1;         // forward
  std::string cub, cub1;         // back
  std::string cud, cud1;         // down; cud1 is often a line feed
  std::string cuu, cuu1;         // up
  std::string cr;
  std::string clear;
  // Runs and erasing.
  std::string rep;               // the character, then how many times in all
  std::string ech;               // erase n cells from the cursor, which stays
  std::string el;                // erase to the end of the line, the cursor staying
  // Colours and attributes.
  std::string sgr0, bold, blink, rev;
  std::string setaf, setab;
  int colors = -1;
  // Line drawing.
  std::string smacs, rmacs, enacs, acsc;
  // Screens, cursor and keypad.
  std::string smcup, rmcup;
  std::string civis, cnorm;
  std::string smkx, rmkx;
  std::string bel;
  bool autoMargins = false;      // am: writing the last column wraps
  bool lateWrap = false;         // xenl: ... only with the next character
  bool eraseInBackground = false;  // bce: clearing fills with the background colour
  bool moveInAttributes = false;   // msgr: moving with bold or reverse on is safe
};

OutputCapabilities outputCapabilities(const TerminfoLookup& lookup);

}  // namespace orario
