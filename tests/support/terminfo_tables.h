// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drawing capabilities of the terminals the program must work in,
// copied from `infocmp -1 NAME` (the terminfo database), as literal bytes.

#include <map>
#include <set>
#include <string>

#include "terminal/output_capabilities.h"

namespace orario::testing {

// Serves fixed terminal descriptions to tests through the same kind of lookup that
// outputCapabilities takes, so a test gets an OutputCapabilities without reading the terminfo
// database. A table function builds its table once, on the first call, and hands out a const
// reference to it. capabilitiesOf wraps a table in lookupOf's three callbacks and passes them to
// outputCapabilities. The callbacks refer to the table and do not copy it, so the table has to
// outlive them. A test that needs a variant copies a table, changes the copy and passes that on.
struct TerminfoTable {
  std::string name;
  // Keyed by terminfo's short names. The compiler has already turned the octal escapes into bytes,
  // but the % parameter codes and $<n> delays are still text for the reader to interpret. A
  // missing key means that the terminal lacks the capability.
  std::map<std::string, std::string> strings;
  std::map<std::string, int> numbers;
  // A flag is true by being in the set; there is no entry for false.
  std::set<std::string> flags;
};

// The three callbacks capture the table by reference, so the lookup must not be kept after the
// table is gone, nor be made from a temporary and used in a later statement.
inline TerminfoLookup lookupOf(const TerminfoTable& table) {
  TerminfoLookup lookup;
  lookup.string = [&table](const char* name) -> const char* {
    const auto found = table.strings.find(name);
    // A null pointer tells a missing string from one that is present but empty. The pointer leads
    // into the table's own string, so changing or erasing that entry invalidates it.
    return found == table.strings.end() ? nullptr : found->second.c_str();
  };
  lookup.number = [&table](const char* name) {
    const auto found = table.numbers.find(name);
    // Absent numbers give -1, as terminfo's tigetnum does: "colors" on vt220 is -1, not 0.
    return found == table.numbers.end() ? -1 : found->second;
  };
  lookup.flag = [&table](const char* name) { return table.flags.count(name) > 0; };
  return lookup;
}

// The lookup is a temporary that lasts until the call returns, so even a table passed as a
// temporary is still alive while outputCapabilities reads it.
inline OutputCapabilities capabilitiesOf(const TerminfoTable& table) { return outputCapabilities(lookupOf(table)); }

// infocmp -1 xterm-256color
inline const TerminfoTable& xterm256Colour() {
  // In cup, %i adds one to both parameters, so a zero-based 4 and 9 give \033[5;10H. setaf has
  // three branches: 3 gives \033[33m, 11 gives \033[93m (11 - 8 = 3), and 200 gives
  // \033[38;5;200m. rep prints the character once and then asks for one repeat fewer than the
  // count: ten dashes are one dash and \033[9b.
  static const TerminfoTable table{
      "xterm-256color",
      {
      {"cup", "\033[%i%p1%d;%p2%dH"},
      {"home", "\033[H"},
      {"hpa", "\033[%i%p1%dG"},
      {"vpa", "\033[%i%p1%dd"},
      {"cuf", "\033[%p1%dC"},
      {"cuf1", "\033[C"},
      {"cub", "\033[%p1%dD"},
      {"cub1", "\010"},
      {"cud", "\033[%p1%dB"},
      {"cud1", "\012"},
      {"cuu", "\033[%p1%dA"},
      {"cuu1", "\033[A"},
      {"cr", "\015"},
      {"clear", "\033[H\033[2J"},
      {"sgr0", "\033(B\033[m"},
      {"bold", "\033[1m"},
      {"blink", "\033[5m"},
      {"rev", "\033[7m"},
      {"ech", "\033[%p1%dX"},
      {"el", "\033[K"},
      {"rep", "%p1%c\033[%p2%{1}%-%db"},
      {"setaf", "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
      {"setab", "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
      {"smacs", "\033(0"},
      {"rmacs", "\033(B"},
      {"acsc", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
      {"smcup", "\033[?1049h\033[22;0;0t"},
      {"rmcup", "\033[?1049l\033[23;0;0t"},
      {"civis", "\033[?25l"},
      {"cnorm", "\033[?12l\033[?25h"},
      {"smkx", "\033[?1h\033="},
      {"rmkx", "\033[?1l\033>"},
      {"bel", "\007"},
      },
      {{"colors", 256}},
      {"am", "xenl", "bce", "msgr"},
  };
  return table;
}

// infocmp -1 xterm
inline const TerminfoTable& xterm() {
  // Differs from xterm-256color in its name, its number of colours and the two colour strings.
  // These put the number straight after the 3 or 4, so 3 gives \033[33m but 11 would give
  // \033[311m: a colour must be below 8 here.
  static const TerminfoTable table{
      "xterm",
      {
      {"cup", "\033[%i%p1%d;%p2%dH"},
      {"home", "\033[H"},
      {"hpa", "\033[%i%p1%dG"},
      {"vpa", "\033[%i%p1%dd"},
      {"cuf", "\033[%p1%dC"},
      {"cuf1", "\033[C"},
      {"cub", "\033[%p1%dD"},
      {"cub1", "\010"},
      {"cud", "\033[%p1%dB"},
      {"cud1", "\012"},
      {"cuu", "\033[%p1%dA"},
      {"cuu1", "\033[A"},
      {"cr", "\015"},
      {"clear", "\033[H\033[2J"},
      {"sgr0", "\033(B\033[m"},
      {"bold", "\033[1m"},
      {"blink", "\033[5m"},
      {"rev", "\033[7m"},
      {"ech", "\033[%p1%dX"},
      {"el", "\033[K"},
      {"rep", "%p1%c\033[%p2%{1}%-%db"},
      {"setaf", "\033[3%p1%dm"},
      {"setab", "\033[4%p1%dm"},
      {"smacs", "\033(0"},
      {"rmacs", "\033(B"},
      {"acsc", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
      {"smcup", "\033[?1049h\033[22;0;0t"},
      {"rmcup", "\033[?1049l\033[23;0;0t"},
      {"civis", "\033[?25l"},
      {"cnorm", "\033[?12l\033[?25h"},
      {"smkx", "\033[?1h\033="},
      {"rmkx", "\033[?1l\033>"},
      {"bel", "\007"},
      },
      {{"colors", 8}},
      {"am", "xenl", "bce", "msgr"},
  };
  return table;
}

// infocmp -1 screen-256color
inline const TerminfoTable& screen256Colour() {
  // Lacks ech, rep and the bce flag, so it covers the paths that do without them. smacs is a bare
  // shift-out byte, which selects the line-drawing set only after enacs has put that set in G1.
  // sgr0 ends in the shift-in byte, so resetting the attributes leaves the line-drawing set too.
  // cuu1 is \033M, a byte shorter than xterm's \033[A.
  static const TerminfoTable table{
      "screen-256color",
      {
      {"cup", "\033[%i%p1%d;%p2%dH"},
      {"home", "\033[H"},
      {"hpa", "\033[%i%p1%dG"},
      {"vpa", "\033[%i%p1%dd"},
      {"cuf", "\033[%p1%dC"},
      {"cuf1", "\033[C"},
      {"cub", "\033[%p1%dD"},
      {"cub1", "\010"},
      {"cud", "\033[%p1%dB"},
      {"cud1", "\012"},
      {"cuu", "\033[%p1%dA"},
      {"cuu1", "\033M"},
      {"cr", "\015"},
      {"clear", "\033[H\033[J"},
      {"sgr0", "\033[m\017"},
      {"bold", "\033[1m"},
      {"blink", "\033[5m"},
      {"rev", "\033[7m"},
      {"el", "\033[K"},
      {"setaf", "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
      {"setab", "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
      {"smacs", "\016"},
      {"rmacs", "\017"},
      {"enacs", "\033(B\033)0"},
      {"acsc", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
      {"smcup", "\033[?1049h"},
      {"rmcup", "\033[?1049l"},
      {"civis", "\033[?25l"},
      {"cnorm", "\033[34h\033[?25h"},
      {"smkx", "\033[?1h\033="},
      {"rmkx", "\033[?1l\033>"},
      {"bel", "\007"},
      },
      {{"colors", 256}},
      {"am", "xenl", "msgr"},
  };
  return table;
}

// infocmp -1 tmux-256color
inline const TerminfoTable& tmux256Colour() {
  // Apart from the name, the entries equal those of screen-256color. They are written out
  // separately, so an edit to one table does not reach the other.
  static const TerminfoTable table{
      "tmux-256color",
      {
      {"cup", "\033[%i%p1%d;%p2%dH"},
      {"home", "\033[H"},
      {"hpa", "\033[%i%p1%dG"},
      {"vpa", "\033[%i%p1%dd"},
      {"cuf", "\033[%p1%dC"},
      {"cuf1", "\033[C"},
      {"cub", "\033[%p1%dD"},
      {"cub1", "\010"},
      {"cud", "\033[%p1%dB"},
      {"cud1", "\012"},
      {"cuu", "\033[%p1%dA"},
      {"cuu1", "\033M"},
      {"cr", "\015"},
      {"clear", "\033[H\033[J"},
      {"sgr0", "\033[m\017"},
      {"bold", "\033[1m"},
      {"blink", "\033[5m"},
      {"rev", "\033[7m"},
      {"el", "\033[K"},
      {"setaf", "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
      {"setab", "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
      {"smacs", "\016"},
      {"rmacs", "\017"},
      {"enacs", "\033(B\033)0"},
      {"acsc", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
      {"smcup", "\033[?1049h"},
      {"rmcup", "\033[?1049l"},
      {"civis", "\033[?25l"},
      {"cnorm", "\033[34h\033[?25h"},
      {"smkx", "\033[?1h\033="},
      {"rmkx", "\033[?1l\033>"},
      {"bel", "\007"},
      },
      {{"colors", 256}},
      {"am", "xenl", "msgr"},
  };
  return table;
}

// infocmp -1 linux
inline const TerminfoTable& linuxConsole() {
  // Has no smcup, rmcup, smkx or rmkx, so code that sets up the screen must cope with their
  // absence. Unlike the screen table it has ech and bce, but its colour strings take just the
  // numbers 0 to 7.
  static const TerminfoTable table{
      "linux",
      {
      {"cup", "\033[%i%p1%d;%p2%dH"},
      {"home", "\033[H"},
      {"hpa", "\033[%i%p1%dG"},
      {"vpa", "\033[%i%p1%dd"},
      {"cuf", "\033[%p1%dC"},
      {"cuf1", "\033[C"},
      {"cub", "\033[%p1%dD"},
      {"cub1", "\010"},
      {"cud", "\033[%p1%dB"},
      {"cud1", "\012"},
      {"cuu", "\033[%p1%dA"},
      {"cuu1", "\033[A"},
      {"cr", "\015"},
      {"clear", "\033[H\033[J"},
      {"sgr0", "\033[m\017"},
      {"bold", "\033[1m"},
      {"blink", "\033[5m"},
      {"rev", "\033[7m"},
      {"ech", "\033[%p1%dX"},
      {"el", "\033[K"},
      {"setaf", "\033[3%p1%dm"},
      {"setab", "\033[4%p1%dm"},
      {"smacs", "\016"},
      {"rmacs", "\017"},
      {"enacs", "\033)0"},
      {"acsc", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
      {"civis", "\033[?25l\033[?1c"},
      {"cnorm", "\033[?25h\033[?0c"},
      {"bel", "\007"},
      },
      {{"colors", 8}},
      {"am", "xenl", "bce", "msgr"},
  };
  return table;
}

// infocmp -1 vt220
inline const TerminfoTable& vt220() {
  // The barest table: no colours, no hpa or vpa, no rep and no alternate screen. The $<2> and $<4>
  // in smacs and rmacs are terminfo delays in milliseconds, not characters to send, so a reader
  // that copied these strings as they stand would print them on the screen.
  static const TerminfoTable table{
      "vt220",
      {
      {"cup", "\033[%i%p1%d;%p2%dH"},
      {"home", "\033[H"},
      {"cuf", "\033[%p1%dC"},
      {"cuf1", "\033[C"},
      {"cub", "\033[%p1%dD"},
      {"cub1", "\010"},
      {"cud", "\033[%p1%dB"},
      {"cud1", "\012"},
      {"cuu", "\033[%p1%dA"},
      {"cuu1", "\033[A"},
      {"cr", "\015"},
      {"clear", "\033[H\033[J"},
      {"sgr0", "\033[m\033(B"},
      {"bold", "\033[1m"},
      {"blink", "\033[5m"},
      {"rev", "\033[7m"},
      {"ech", "\033[%p1%dX"},
      {"el", "\033[K"},
      {"smacs", "\033(0$<2>"},
      {"rmacs", "\033(B$<4>"},
      {"enacs", "\033)0"},
      {"acsc", "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
      {"civis", "\033[?25l"},
      {"cnorm", "\033[?25h"},
      {"bel", "\007"},
      },
      {},
      {"am", "xenl", "msgr"},
  };
  return table;
}

// xterm-256color without blink, as some terminals' own entries are.
inline const TerminfoTable& xterm256ColourWithoutBlink() {
  static const TerminfoTable table = [] {
    // A copy, because the xterm-256color table is const and shared by its other users.
    TerminfoTable t = xterm256Colour();
    t.name = "xterm-256color without blink";
    // With the entry erased the lookup gives a null pointer, as for a capability the terminal
    // never had; an empty string would be a different case.
    t.strings.erase("blink");
    return t;
  }();
  return table;
}

}  // namespace orario::testing
