#include "terminal/terminal_colours.h"

#include "screen/attribute.h"

namespace orario {

int cursesColour(int pcColour) {
  // Bit 0 (blue) and bit 2 (red) trade places; green and brightness stay.
  const int blue = pcColour & 1;
  const int red = (pcColour >> 2) & 1;
  return (pcColour & 0b1010) | (blue << 2) | red;
}

int colourPair(int foreground, int background, int colourCount) {
  const int number = background * colourCount + foreground;
  // With 16 colours every combination has a pair of its own and pair 0, the
  // terminal's default colours, is never drawn with: switching to pair 0
  // costs a full attribute reset each time, a plain pair a colour change.
  if (colourCount >= 16) return number + 1;
  // With 8 the terminal may have only 64 pairs, so pair 0 is needed too: it
  // is kept for white on black (curses 7 on 0), and the pair that number
  // would have had takes 0's place.
  constexpr int whiteOnBlack = 7;
  if (number == whiteOnBlack) return 0;
  if (number == 0) return whiteOnBlack;
  return number;
}

TerminalStyle terminalStyle(std::uint8_t attribute, int colourCount) {
  const int foreground = cursesColour(Attribute::foreground(attribute));
  const int background = cursesColour(Attribute::background(attribute));
  TerminalStyle style;
  style.blink = Attribute::blinks(attribute);
  if (colourCount >= 16) {
    style.pair = colourPair(foreground, background, 16);
  } else if (colourCount >= 8) {
    style.pair = colourPair(foreground & 7, background, 8);
    style.bold = (foreground & 8) != 0;
  } else {
    style.bold = (foreground & 8) != 0;
    style.reverse = background != 0;
  }
  return style;
}

}  // namespace orario
