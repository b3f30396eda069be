// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_key_strings.h"

#include <array>
#include <string>
#include <utility>

namespace orario {

// Asks the caller's lookup for the string of each key in a fixed table and returns the pairs the
// terminal has. The result keeps the table's order, which matters when two keys share the same
// bytes: the one listed first stands first in the vector.
std::vector<KeyString> terminalKeyStrings(const std::function<const char*(const char*)>& string) {
  // Backspace first: where an entry gives Ctrl+H for a cursor key as well,
  // it stays Backspace.
  static const std::array<std::pair<const char*, Key>, 24> known = {{
      {"kbs", Key::named(KeyName::backspace)},
      {"kent", Key::named(KeyName::enter)},
      {"kcuu1", Key::named(KeyName::up)},
      {"kcud1", Key::named(KeyName::down)},
      {"kcub1", Key::named(KeyName::left)},
      {"kcuf1", Key::named(KeyName::right)},
      {"khome", Key::named(KeyName::home)},
      {"kend", Key::named(KeyName::end)},
      {"kpp", Key::named(KeyName::pageUp)},
      {"knp", Key::named(KeyName::pageDown)},
      {"kich1", Key::named(KeyName::insert)},
      {"kdch1", Key::named(KeyName::deleteKey)},
      {"kf1", Key::function(1)},
      {"kf2", Key::function(2)},
      {"kf3", Key::function(3)},
      {"kf4", Key::function(4)},
      {"kf5", Key::function(5)},
      {"kf6", Key::function(6)},
      {"kf7", Key::function(7)},
      {"kf8", Key::function(8)},
      {"kf9", Key::function(9)},
      {"kf10", Key::function(10)},
      {"kf11", Key::function(11)},
      {"kf12", Key::function(12)},
  }};
  std::vector<KeyString> keys;
  for (const auto& [name, key] : known) {
    const char* bytes = string(name);
    // A null answer and an empty string both leave the key out: without bytes there is nothing to
    // tell the key by in the input.
    if (bytes != nullptr && *bytes != '\0') keys.push_back({bytes, key});
  }
  return keys;
}

}  // namespace orario
