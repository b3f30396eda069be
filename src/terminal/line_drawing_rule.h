// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace orario {

// Who the program talks to, as far as drawing lines in a UTF-8 locale goes.
struct TerminalIdentity {
  std::string_view term;       // TERM
  bool insideTmux = false;     // TMUX set
  bool insideScreen = false;   // STY set: GNU screen
  const char* noUtf8Acs = nullptr;  // NCURSES_NO_UTF8_ACS, the user's own say; nullptr unset
};

// Whether the terminal draws its line-drawing set (smacs, acsc) while the
// locale is UTF-8. Those known to: xterm and its family (kitty among them),
// libvterm (which answers to xterm's names), tmux, VTE, urxvt and st. Not
// the linux console, nor GNU screen, nor any other, nor where the user has
// said so the way the terminfo library takes it (NCURSES_NO_UTF8_ACS not
// 0). The entries' U8 is not asked: tmux's entries take screen's U8#1
// along with the rest of it, while tmux draws the set in UTF-8 as xterm does.
bool drawsLineDrawingSetInUtf8(const TerminalIdentity& terminal);

// The same for the terminal of this process: TERM (nullptr: unset), and
// TMUX, STY and NCURSES_NO_UTF8_ACS from the environment.
bool terminalDrawsLineDrawingSetInUtf8(const char* term);

}  // namespace orario
