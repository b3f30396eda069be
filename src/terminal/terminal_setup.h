// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "terminal/input_parser.h"
#include "terminal/output_capabilities.h"

namespace orario {

// How long a lone Esc waits for the rest of a sequence: ESCDELAY in
// milliseconds when set to a number, else 100 ms.
std::chrono::milliseconds escapeDelay(const char* escdelay);

// Mouse reports are asked for where the terminal's entry names its mouse
// string, or where TERM says it is an xterm, whose reports every entry of
// that family means even when it does not name them; never inside GNU
// screen (STY names its session), which while they are on holds a lone Esc
// until the next key, whatever the mouse mode and its maptimeout: there
// the keyboard pointer does the mouse's work and Esc comes at once.
bool terminalHasMouse(const char* term, const char* mouseKeyString, const char* screenSession);

// What would blink is shown in reverse video instead, as where the entry
// has no blink: where the user says so (ORARIO_BLINK=no), and in terminals
// known to draw no blink whatever their entry claims, told by TERM or by
// the variable they set for their own windows, which reaches a program
// run under tmux or screen in them too (alacritty).
bool blinkUnseen(const char* term, const char* alacrittyWindow, const char* blinkSetting);

// Why the program cannot run in this terminal, in the words it shows: a
// TERM that terminfo does not know, or a terminal that cannot place the
// cursor. Nothing when it can.
std::optional<std::string> terminalRefusal(const char* term, bool known, bool placesCursor);

// The line settings of a full-screen program: every byte as it is typed,
// nothing echoed, no signals from keys (Ctrl-C, Ctrl-Z and Ctrl-Y come as
// keys), no flow control, output unchanged.
termios rawSettings(const termios& found);

// What goes before leaving the alternate screen: a terminal that ignores
// the switch (a multiplexer set so) would otherwise show the timetable
// under the shell's prompt. The screen is cleared in the terminal's own
// colours and the cursor put at the bottom left of the window, where the
// prompt then comes. Nothing where there is no alternate screen to leave.
std::string emptyScreenBeforeLeaving(const OutputCapabilities& caps, int windowRows);

// The byte the terminal's modes erase a character with (VERASE), as
// Backspace sends it; nothing where they name none.
std::optional<unsigned char> eraseCharacter(const termios& modes);

// Typed bytes in the current locale's charset, for a locale that is not UTF-8.
CharacterDecoder localeDecoder();

}  // namespace orario
