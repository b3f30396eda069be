// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace orario {
namespace {

using std::chrono::milliseconds;

// The whole text has to be a number that is not negative: "12x" is not read as 12, and "-5" falls
// back to 100 ms. "0" is a valid delay and must not be taken for a missing one.
TEST(TerminalSetup, EscapeDelayIsOneHundredMillisecondsUnlessEscdelaySaysANumber) {
  const std::pair<const char*, milliseconds> cases[] = {
      {nullptr, milliseconds(100)}, {"", milliseconds(100)},   {"25", milliseconds(25)},  {"0", milliseconds(0)},
      {"abc", milliseconds(100)},   {"-5", milliseconds(100)}, {"12x", milliseconds(100)}, {"1000", milliseconds(1000)},
  };
  for (const auto& [text, delay] : cases) {
    SCOPED_TRACE(text ? text : "unset");
    EXPECT_EQ(escapeDelay(text), delay);
  }
}

// Either a mouse string in the entry or a name known for it is enough: "xterm-kitty" passes
// without a string, "vt220" has neither. A missing name must be accepted as well.
TEST(TerminalSetup, MouseReportsOnlyWhereTheTerminalHasThem) {
  EXPECT_TRUE(terminalHasMouse("screen-256color", "\x1b[M", nullptr));
  EXPECT_TRUE(terminalHasMouse("xterm-kitty", nullptr, nullptr));
  EXPECT_FALSE(terminalHasMouse("vt220", nullptr, nullptr));
  EXPECT_FALSE(terminalHasMouse("vt100", "", nullptr));
  EXPECT_FALSE(terminalHasMouse(nullptr, nullptr, nullptr));
  // Inside GNU screen, whatever the entry says; tmux's own "screen" entries are not it.
  EXPECT_FALSE(terminalHasMouse("screen-256color", "\x1b[M", "4242.pts-0.host"));
  // The session in the third argument also outweighs a name that would pass by itself; an empty
  // one counts as no session.
  EXPECT_FALSE(terminalHasMouse("xterm-256color", nullptr, "4242.pts-0.host"));
  EXPECT_TRUE(terminalHasMouse("screen-256color", "\x1b[M", ""));
}

TEST(TerminalSetup, EraseCharacterFromTheModesUnlessDisabled) {
  termios modes{};
  modes.c_cc[VERASE] = 0x7f;
  EXPECT_EQ(eraseCharacter(modes), 0x7f);
  modes.c_cc[VERASE] = 0x08;
  EXPECT_EQ(eraseCharacter(modes), 0x08);
  // This value in the slot means that no character is assigned, so it must not be returned as a
  // key.
  modes.c_cc[VERASE] = _POSIX_VDISABLE;
  EXPECT_EQ(eraseCharacter(modes), std::nullopt);
}

// A setting of "no" hides blink on any terminal shown here. Otherwise the terminal's name or a
// window number that is not empty decides; the number also covers tmux, whose TERM hides the
// terminal around it.
TEST(TerminalSetup, BlinkUnseenWhereTheUserSaysSoOrTheTerminalDrawsNone) {
  const struct {
    const char *term, *alacrittyWindow, *setting;
    bool unseen;
  } cases[] = {
      {"xterm-256color", nullptr, nullptr, false},
      {"xterm-256color", nullptr, "no", true},
      {"xterm-256color", nullptr, "yes", false},
      {"xterm-256color", nullptr, "", false},
      {"alacritty", nullptr, nullptr, true},
      {"alacritty-direct", nullptr, nullptr, true},
      {"xterm-256color", "94489280515", nullptr, true},  // alacritty without its own entry
      {"tmux-256color", "94489280515", nullptr, true},   // tmux inside it
      {"xterm-256color", "", nullptr, false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.term ? c.term : "no TERM") << ", window " << (c.alacrittyWindow ? c.alacrittyWindow : "unset")
                                    << ", ORARIO_BLINK " << (c.setting ? c.setting : "unset"));
    EXPECT_EQ(blinkUnseen(c.term, c.alacrittyWindow, c.setting), c.unseen);
  }
}

// The terminal's usual settings make Ctrl-C, Ctrl-\ and Ctrl-Z signals, and
// Ctrl-Y a delayed stop where there is one: here all of them are keys.
TEST(TerminalSetup, NoKeyStopsOrInterruptsTheProgram) {
  // Filled in by hand, so the test needs no terminal and does not depend on the modes of the one
  // it runs in.
  termios found{};
  found.c_lflag = ISIG | ICANON | ECHO | IEXTEN;
  found.c_cc[VINTR] = 0x03;
  found.c_cc[VQUIT] = 0x1c;
  found.c_cc[VSUSP] = 0x1a;
#ifdef VDSUSP
  found.c_cc[VDSUSP] = 0x19;
#endif
  const termios raw = rawSettings(found);
  // With ISIG off the interrupt and quit characters send no signal, and with ICANON off input
  // arrives without waiting for a line.
  EXPECT_EQ(raw.c_lflag & (ISIG | ICANON | ECHO | IEXTEN), 0u);
  // The suspend character is taken out of its slot too, so it does not rest on ISIG alone.
  EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE);
#ifdef VDSUSP
  EXPECT_EQ(raw.c_cc[VDSUSP], _POSIX_VDISABLE);
#endif
}

// The two flags say whether the terminal is known and whether it can position the cursor. No value
// means that the terminal will do; otherwise the text names it and gives the reason that applies.
TEST(TerminalSetup, RefusalNamesTheTerminal) {
  EXPECT_FALSE(terminalRefusal("xterm", true, true));
  const std::optional<std::string> dumb = terminalRefusal("dumb", true, false);
  ASSERT_TRUE(dumb);
  EXPECT_NE(dumb->find("\"dumb\""), std::string::npos) << *dumb;
  EXPECT_NE(dumb->find("posizionare il cursore"), std::string::npos) << *dumb;
  const std::optional<std::string> unknown = terminalRefusal("nosuchterm", false, false);
  ASSERT_TRUE(unknown);
  EXPECT_NE(unknown->find("\"nosuchterm\""), std::string::npos) << *unknown;
  EXPECT_NE(unknown->find("non è noto"), std::string::npos) << *unknown;
  // An unset TERM has no name to quote, so the message speaks of the variable itself; an empty one
  // is reported as not set.
  ASSERT_TRUE(terminalRefusal(nullptr, false, false));
  EXPECT_NE(terminalRefusal(nullptr, false, false)->find("TERM"), std::string::npos);
  EXPECT_NE(terminalRefusal("", false, false)->find("non è impostata"), std::string::npos);
  // A TERM made to retitle the window is shown, not obeyed.
  const std::optional<std::string> hostile = terminalRefusal("\x1b]0;x\a", false, false);
  ASSERT_TRUE(hostile);
  EXPECT_EQ(hostile->find('\x1b'), std::string::npos) << *hostile;
  // Control bytes are spelled out as text: ESC becomes \x1b and BEL becomes \x07, while the
  // printable characters between them stay as they are.
  EXPECT_NE(hostile->find("\"\\x1b]0;x\\x07\""), std::string::npos) << *hostile;
}

}  // namespace
}  // namespace orario
