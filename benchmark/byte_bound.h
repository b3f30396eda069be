// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "screen_snapshot.h"

namespace orario::bench {

// Where the terminal stood before a change: its cursor (1-based) and the
// colours it would draw in.
struct TerminalStart {
  int row = 1;
  int column = 1;
  e2e::ScreenCell pen;
  // In the line-drawing set; nothing: not known.
  std::optional<bool> inLineDrawingSet = false;
};

// The fewest bytes that turn `before` into `after` on an xterm-256color in
// UTF-8, drawing the cells that look different in reading order: each move
// the cheapest the terminal's entry offers (absolute, column or row only,
// forward and back, carriage return and line feeds, or the cells in
// between sent again where they already show what the pen would draw),
// colour changes merged into one sequence, each glyph's UTF-8 bytes, a
// full block as a blank on its colour, the glyphs of the line-drawing set
// as its one-byte letters between smacs and rmacs (text from 0x5F and UTF-8
// out of it), runs of one ASCII character out of the set as rep and of
// blanks erased with ech or el, and a clear in one background first where
// that is cheaper. Worked out from the two screens alone, apart from any
// program's drawing code.
long byteBound(const ScreenSnapshot& before, const ScreenSnapshot& after, const TerminalStart& start);

// The fewest bytes of the terminal modes a program set in `sent` (its first
// screen): the alternate screen, the keypad's application mode, the cursor
// hidden and the mouse's reports, each counted once at the length of
// xterm-256color's own string for it, whatever form the program sent. They
// change no cell, so the screens alone cannot tell them, yet every program
// that asks for them pays them.
long modeBytes(std::string_view sent);

// Whether xterm-256color is in its line-drawing set after `bytes`, or
// nothing where they neither enter nor leave it.
std::optional<bool> lineDrawingSetAfter(std::string_view bytes);

}  // namespace orario::bench
