// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/line_drawing_rule.h"

#include <array>
#include <cstdlib>

namespace orario {

namespace {

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// A name or its variants ("st", "st-256color"; "tmux-256color").
bool isFamily(std::string_view term, std::string_view name) {
  return term == name || (startsWith(term, name) && term[name.size()] == '-');
}

}  // namespace

bool drawsLineDrawingSetInUtf8(const TerminalIdentity& t) {
  if (t.noUtf8Acs != nullptr && *t.noUtf8Acs != '\0' && std::string_view(t.noUtf8Acs) != "0") return false;
  // Inside GNU screen, which may stand between the program and tmux too.
  if (t.insideScreen) return false;
  // GNU screen names itself "screen", as tmux does by default: only TMUX tells them apart.
  if (isFamily(t.term, "screen") || startsWith(t.term, "screen.")) return t.insideTmux;
  constexpr std::array<std::string_view, 7> families = {"xterm", "tmux", "vte", "gnome", "kitty", "rxvt-unicode", "st"};
  for (const std::string_view family : families) {
    if (isFamily(t.term, family)) return true;
  }
  return false;
}

bool terminalDrawsLineDrawingSetInUtf8(const char* term) {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return drawsLineDrawingSetInUtf8({.term = term != nullptr ? term : "",
                                    .insideTmux = set("TMUX"),
                                    .insideScreen = set("STY"),
                                    .noUtf8Acs = std::getenv("NCURSES_NO_UTF8_ACS")});
}

}  // namespace orario
