/*
 * Checks the choices made from a terminal's name, capabilities and settings before it is used: the
 * wait after Escape, mouse reports, refusal and raw mode. Each function under test takes its input
 * as arguments and returns its answer, so no terminal is opened and no environment variable is
 * set. The tests share no state and can run in any order.
 */
#include "terminal/terminal_setup.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

using std::chrono::milliseconds;

// The whole text must be a number that is not negative: "12x" and "-5" fall back to 100, while "0"
// is a valid delay of nothing.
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

TEST(TerminalSetup, MouseReportsOnlyWhereTheTerminalHasThem) {
  // A mouse string or a suitable name is enough by itself; an empty string counts like a missing
  // one.
  EXPECT_TRUE(terminalHasMouse("screen-256color", "\x1b[M"));
  EXPECT_TRUE(terminalHasMouse("xterm-kitty", nullptr));
  EXPECT_FALSE(terminalHasMouse("vt220", nullptr));
  EXPECT_FALSE(terminalHasMouse("vt100", ""));
  EXPECT_FALSE(terminalHasMouse(nullptr, nullptr));
}

TEST(TerminalSetup, RefusalNamesTheTerminal) {
  // An empty optional means the terminal is accepted.
  EXPECT_FALSE(terminalRefusal("xterm", true, true));
  const std::optional<std::string> dumb = terminalRefusal("dumb", true, false);
  ASSERT_TRUE(dumb);
  EXPECT_NE(dumb->find("\"dumb\""), std::string::npos) << *dumb;
  EXPECT_NE(dumb->find("posizionare il cursore"), std::string::npos) << *dumb;
  const std::optional<std::string> unknown = terminalRefusal("nosuchterm", false, false);
  ASSERT_TRUE(unknown);
  EXPECT_NE(unknown->find("\"nosuchterm\""), std::string::npos) << *unknown;
  EXPECT_NE(unknown->find("non e' noto"), std::string::npos) << *unknown;
  // Without a name to quote, the message mentions the variable instead.
  ASSERT_TRUE(terminalRefusal(nullptr, false, false));
  EXPECT_NE(terminalRefusal(nullptr, false, false)->find("TERM"), std::string::npos);
}

TEST(TerminalSetup, RawSettingsPassEveryKeyAndLeaveOutputAlone) {
  termios found{};
  // Every flag that must be cleared starts out set, and the character size starts at seven bits,
  // so settings returned unchanged would fail.
  found.c_iflag = ICRNL | IXON | BRKINT;
  found.c_oflag = OPOST | ONLCR;
  found.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
  found.c_cflag = CS7 | PARENB | CREAD;
  const termios raw = rawSettings(found);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | BRKINT), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u) << "the program places every line itself";
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_NE(raw.c_cflag & CREAD, 0u);
  // A read waits for at least one byte, with no timeout.
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

}  // namespace
}  // namespace orario
