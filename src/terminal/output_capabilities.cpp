#include "terminal/output_capabilities.h"

#include "terminal/terminfo_parameters.h"

namespace orario {

OutputCapabilities outputCapabilities(const TerminfoLookup& lookup) {
  const auto string = [&](const char* name) {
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
