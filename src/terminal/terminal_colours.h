#pragma once

#include <cstdint>

namespace orario {

// How one attribute byte is shown on a curses terminal: a colour pair (set
// up by terminal colour number, see cursesColour), and bold where the
// terminal has only 8 colours and the foreground is a bright one.
struct TerminalStyle {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;  // a terminal without colours: a coloured background
};

// The terminal's number for a PC colour 0-15: curses counts red as 1 and
// blue as 4, the PC the other way round (likewise cyan and brown).
int cursesColour(int pcColour);

// The pair that shows a curses foreground on a curses background when the
// terminal has colourCount (8 or 16) foregrounds. With 8, pair 0 is light
// grey on black, the colours the console starts with; with 16, pair 0 (the
// terminal's own default colours) is not used.
int colourPair(int foreground, int background, int colourCount);

// colourCount is 16, 8, or 0 for a terminal without colours.
TerminalStyle terminalStyle(std::uint8_t attribute, int colourCount);

}  // namespace orario
