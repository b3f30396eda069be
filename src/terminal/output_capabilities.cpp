// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/output_capabilities.h"

#include <string_view>

namespace orario {

namespace {

// The string without its delays ("$<5>", "$<2*/>"): a terminal emulator
// needs no padding, and the bytes would only slow the line down.
std::string withoutDelays(std::string_view capability) {
  std::string out;
  std::size_t i = 0;
  while (i < capability.size()) {
    if (capability.substr(i, 2) == "$<") {
      std::size_t j = i + 2;
      bool digits = false;
      while (j < capability.size() && ((capability[j] >= '0' && capability[j] <= '9') || capability[j] == '.')) {
        digits = true;
        ++j;
      }
      while (j < capability.size() && (capability[j] == '*' || capability[j] == '/')) ++j;
      // The delay goes only when it is closed and held a digit or dot: "$<5>x" resumes at index 4
      // and leaves "x", while "$<>" stays as it is.
      if (digits && j < capability.size() && capability[j] == '>') {
        i = j + 1;
        continue;
      }
    }
    // One byte at a time, so after a "$" that starts no whole delay the scan goes on from the "<"
    // and loses nothing.
    out += capability[i++];
  }
  return out;
}

}  // namespace

// Each capability is asked for by its terminfo name and its text copied, so the result does not
// depend on how long the lookup's pointers stay valid.
OutputCapabilities outputCapabilities(const TerminfoLookup& lookup) {
  const auto string = [&](const char* name) {
    // An unset callback counts as a capability that is absent. The null has to be caught here,
    // since a string_view cannot be built from one.
    const char* value = lookup.string ? lookup.string(name) : nullptr;
    return value ? withoutDelays(value) : std::string();
  };
  const auto flag = [&](const char* name) { return lookup.flag && lookup.flag(name); };
  OutputCapabilities c;
  c.cup = string("cup");
  c.home = string("home");
  c.hpa = string("hpa");
  c.vpa = string("vpa");
  c.cuf = string("cuf");
  c.cuf1 = string("cuf1");
  c.cub = string("cub");
  c.cub1 = string("cub1");
  c.cud = string("cud");
  c.cud1 = string("cud1");
  c.cuu = string("cuu");
  c.cuu1 = string("cuu1");
  c.cr = string("cr");
  c.clear = string("clear");
  c.rep = string("rep");
  c.ech = string("ech");
  c.el = string("el");
  c.sgr0 = string("sgr0");
  c.bold = string("bold");
  c.blink = string("blink");
  c.rev = string("rev");
  c.setaf = string("setaf");
  c.setab = string("setab");
  // Without a number callback this is -1, the value the lookup gives for an absent number.
  c.colors = lookup.number ? lookup.number("colors") : -1;
  c.smacs = string("smacs");
  c.rmacs = string("rmacs");
  c.enacs = string("enacs");
  c.acsc = string("acsc");
  c.smcup = string("smcup");
  c.rmcup = string("rmcup");
  c.civis = string("civis");
  c.cnorm = string("cnorm");
  c.smkx = string("smkx");
  c.rmkx = string("rmkx");
  c.bel = string("bel");
  c.autoMargins = flag("am");
  c.lateWrap = flag("xenl");
  c.eraseInBackground = flag("bce");
  c.moveInAttributes = flag("msgr");
  return c;
}

}  // namespace orario
