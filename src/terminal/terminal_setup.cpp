// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <cuchar>
#include <cwchar>
#include <string_view>

#include "base/shown_name.h"
#include "terminal/terminfo_expansion.h"

namespace orario {

// Works out how to treat the terminal from values the caller hands in: environment settings,
// terminfo strings and the modes found. The functions share no state and do not touch the
// terminal; they return a decision, a message, a set of modes or bytes for the caller to use. The
// last one returns a decoder that turns typed bytes into characters by the current locale.
std::chrono::milliseconds escapeDelay(const char* escdelay) {
  constexpr std::chrono::milliseconds standard{100};
  // Tested apart because strtol would read an empty string as a valid 0.
  if (escdelay == nullptr || *escdelay == '\0') return standard;
  char* end = nullptr;
  const long value = std::strtol(escdelay, &end, 10);
  // The whole text must be a number from 0 to 60000: "25" gives 25 ms, "25ms" the standard 100. A
  // number too large for long comes back as the largest long and is refused too.
  if (*end != '\0' || value < 0 || value > 60000) return standard;
  return std::chrono::milliseconds(value);
}

bool terminalHasMouse(const char* term, const char* mouseKeyString, const char* screenSession) {
  // Comes first, so that it outweighs both a mouse string and an xterm name.
  if (screenSession != nullptr && *screenSession != '\0') return false;
  if (mouseKeyString != nullptr && *mouseKeyString != '\0') return true;
  return term != nullptr && std::string_view(term).starts_with("xterm");
}

bool blinkUnseen(const char* term, const char* alacrittyWindow, const char* blinkSetting) {
  // Just "no" settles the matter; any other value leaves it to the tests below.
  if (blinkSetting != nullptr && std::string_view(blinkSetting) == "no") return true;
  if (alacrittyWindow != nullptr && *alacrittyWindow != '\0') return true;
  return term != nullptr && std::string_view(term).starts_with("alacritty");
}

std::optional<std::string> terminalRefusal(const char* term, bool known, bool placesCursor) {
  if (term == nullptr || *term == '\0') {
    return "La variabile TERM non è impostata: il programma non sa quale terminale usare. "
           "Impostarla con il nome del terminale (per esempio TERM=xterm-256color).";
  }
  const std::string name = "\"" + shownName(term) + "\"";
  if (!known) {
    return "Il terminale " + name + " (TERM) non è noto a terminfo: il programma non sa come disegnare lo schermo. "
           "Impostare TERM con il nome di un terminale noto (per esempio TERM=xterm-256color).";
  }
  if (!placesCursor) {
    return "Il terminale " + name + " (TERM) non sa posizionare il cursore: il programma ha bisogno di un "
           "terminale a pieno schermo (per esempio TERM=xterm-256color).";
  }
  return std::nullopt;
}

termios rawSettings(const termios& found) {
  termios raw = found;
  // Without ICRNL Enter arrives as "\r", and without IXON Ctrl-S and Ctrl-Q arrive as keys.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // CSIZE covers several bits, so it is cleared before CS8 is set.
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // A blocking read waits for one byte, with no time limit.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Ctrl-Z and Ctrl-Y are the editor's keys, not the terminal's suspend
  // characters, even where one of these acts without the signal keys. A
  // stop sent from outside still stops the program.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  return raw;
}

std::string emptyScreenBeforeLeaving(const OutputCapabilities& caps, int windowRows) {
  if (caps.rmcup.empty() || caps.clear.empty()) return "";
  // sgr0 goes first, so that the screen is not cleared in a leftover background colour.
  std::string out = caps.sgr0 + caps.clear;
  // Rows count from 0: in a window of 24 the cursor goes to row 23, column 0.
  if (!caps.cup.empty() && windowRows > 1) out += expandCapability(caps.cup, {windowRows - 1, 0});
  return out;
}

std::optional<unsigned char> eraseCharacter(const termios& modes) {
  const cc_t erase = modes.c_cc[VERASE];
  if (erase == _POSIX_VDISABLE) return std::nullopt;
  return static_cast<unsigned char>(erase);
}

CharacterDecoder localeDecoder() {
  return [](std::string_view bytes) {
    // A new state for each call: after an incomplete answer the caller passes the same bytes again
    // with more behind them. In UTF-8, C3 alone is incomplete; C3 A8 is complete with length 2.
    std::mbstate_t state{};
    char32_t character = 0;
    const std::size_t n = std::mbrtoc32(&character, bytes.data(), bytes.size(), &state);
    if (n == static_cast<std::size_t>(-2)) return DecodedCharacter{DecodedCharacter::Status::incomplete, 0, 0};
    // -1 a byte the charset does not have; -3 cannot come from a charset of
    // single characters, and is taken as one too.
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-3)) {
      return DecodedCharacter{DecodedCharacter::Status::invalid, 1, 0};
    }
    // For a NUL byte mbrtoc32 returns 0 although it used one byte; 1 lets the caller move on.
    return DecodedCharacter{DecodedCharacter::Status::complete, n == 0 ? 1 : n, character};
  };
}

}  // namespace orario
