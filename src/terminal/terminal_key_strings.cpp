#include "terminal/terminal_key_strings.h"

#include <array>
#include <string>
#include <utility>

namespace orario {

std::vector<KeyString> terminalKeyStrings(const std::function<const char*(const char*)>& string) {
  // Backspace first: where an entry gives Ctrl+H for a cursor key as well,
  // it stays Backspace.
  constexpr auto scan = [](std::uint8_t code) { return Key{"", code, 0}; };
  static const std::array<std::pair<const char*, Key>, 24> known = {{
      {"kbs", Key{"\x7f", 0, 0}},
      {"kent", Key{"\r", 0, 0}},
      {"kcuu1", scan(scanCode::up)},
      {"kcud1", scan(scanCode::down)},
      {"kcub1", scan(scanCode::left)},
      {"kcuf1", scan(scanCode::right)},
      {"khome", scan(scanCode::home)},
      {"kend", scan(scanCode::end)},
      {"kpp", scan(scanCode::pageUp)},
      {"knp", scan(scanCode::pageDown)},
      {"kich1", scan(scanCode::insert)},
      {"kdch1", scan(scanCode::deleteKey)},
      {"kf1", scan(scanCode::f1)},
      {"kf2", scan(scanCode::f1 + 1)},
      {"kf3", scan(scanCode::f1 + 2)},
      {"kf4", scan(scanCode::f1 + 3)},
      {"kf5", scan(scanCode::f1 + 4)},
      {"kf6", scan(scanCode::f1 + 5)},
      {"kf7", scan(scanCode::f1 + 6)},
      {"kf8", scan(scanCode::f1 + 7)},
      {"kf9", scan(scanCode::f1 + 8)},
      {"kf10", scan(scanCode::f1 + 9)},
      {"kf11", scan(scanCode::f11)},
      {"kf12", scan(scanCode::f12)},
  }};
  std::vector<KeyString> keys;
  for (const auto& [name, key] : known) {
    const char* bytes = string(name);
    if (bytes != nullptr && *bytes != '\0') keys.push_back({bytes, key});
  }
  return keys;
}

}  // namespace orario
