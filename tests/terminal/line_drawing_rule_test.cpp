// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/line_drawing_rule.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

TEST(LineDrawingRule, TheTerminalsKnownToDrawTheSetInUtf8) {
  const struct {
    TerminalIdentity terminal;
    bool draws;
  } cases[] = {
      {{.term = "xterm"}, true},
      {{.term = "xterm-256color"}, true},
      {{.term = "xterm-kitty"}, true},
      {{.term = "kitty"}, true},
      {{.term = "tmux-256color"}, true},
      {{.term = "tmux"}, true},
      {{.term = "vte-256color"}, true},
      {{.term = "gnome-256color"}, true},
      {{.term = "rxvt-unicode-256color"}, true},
      {{.term = "st-256color"}, true},
      {{.term = "st"}, true},
      // tmux's own name by default, GNU screen's too: TMUX tells them apart
      {{.term = "screen", .insideTmux = true}, true},
      {{.term = "screen-256color", .insideTmux = true}, true},
      {{.term = "screen"}, false},
      {{.term = "screen.xterm-256color"}, false},
      // GNU screen may stand between, even with an xterm's name or tmux within
      {{.term = "xterm-256color", .insideScreen = true}, false},
      {{.term = "screen", .insideTmux = true, .insideScreen = true}, false},
      {{.term = "linux"}, false},
      {{.term = "vt220"}, false},
      {{.term = "putty"}, false},
      {{.term = "stterm"}, false},
      {{.term = "xtermish"}, false},
      {{.term = ""}, false},
      // the user's say, as the terminfo library takes it
      {{.term = "xterm-256color", .noUtf8Acs = "1"}, false},
      {{.term = "xterm-256color", .noUtf8Acs = "0"}, true},
      {{.term = "xterm-256color", .noUtf8Acs = ""}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(drawsLineDrawingSetInUtf8(c.terminal), c.draws)
        << c.terminal.term << (c.terminal.insideTmux ? " in tmux" : "") << (c.terminal.insideScreen ? " in screen" : "")
        << (c.terminal.noUtf8Acs ? std::string(" NCURSES_NO_UTF8_ACS=") + c.terminal.noUtf8Acs : "");
  }
}

}  // namespace
}  // namespace orario
