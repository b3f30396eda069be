#include "terminal/terminal_key_strings.h"

#include <array>
#include <string>
#include <utility>

namespace orario {

std::vector<KeyString> terminalKeyStrings(const std::function<const char*(const char*)>& string) {
  // Backspace first: where an entry gives Ctrl+H for a cursor key as well,
  // it stays Backspace.
  static const std::array<std::pair<const char*, Key>, 24> known = {{
      {"kbs", Key{"\x7f", 0, 0}},  {"kent", Key{"\r", 0, 0}},   {"kcuu1", Key{"", 0x48, 0}}, {"kcud1", Key{"", 0x50, 0}},
      {"kcub1", Key{"", 0x4B, 0}}, {"kcuf1", Key{"", 0x4D, 0}}, {"khome", Key{"", 0x47, 0}}, {"kend", Key{"", 0x4F, 0}},
      {"kpp", Key{"", 0x49, 0}},   {"knp", Key{"", 0x51, 0}},   {"kich1", Key{"", 0x52, 0}}, {"kdch1", Key{"", 0x53, 0}},
      {"kf1", Key{"", 0x3B, 0}},   {"kf2", Key{"", 0x3C, 0}},   {"kf3", Key{"", 0x3D, 0}},   {"kf4", Key{"", 0x3E, 0}},
      {"kf5", Key{"", 0x3F, 0}},   {"kf6", Key{"", 0x40, 0}},   {"kf7", Key{"", 0x41, 0}},   {"kf8", Key{"", 0x42, 0}},
      {"kf9", Key{"", 0x43, 0}},   {"kf10", Key{"", 0x44, 0}},  {"kf11", Key{"", 0x85, 0}},  {"kf12", Key{"", 0x86, 0}},
  }};
  std::vector<KeyString> keys;
  for (const auto& [name, key] : known) {
    const char* bytes = string(name);
    if (bytes != nullptr && *bytes != '\0') keys.push_back({bytes, key});
  }
  return keys;
}

}  // namespace orario
