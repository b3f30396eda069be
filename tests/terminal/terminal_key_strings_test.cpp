// SPDX-License-Identifier: GPL-3.0-or-later
// Each terminal's own key strings, as its terminfo entry gives them, read
// as the keys they stand for.

#include "terminal/terminal_key_strings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orario {
namespace {

using Entry = std::map<std::string, std::string>;

// Gathers the keys in the order the parser reports them. Mouse presses are dropped, so a string
// wrongly read as a press shows up as a missing key.
struct Sink final : InputSink {
  std::vector<Key> keys;
  void onKey(Key key) override { keys.push_back(std::move(key)); }
  void onPress(MousePress) override {}
};

// Runs the bytes through a real parser set up with the entry's strings, so what is tested is the
// table and the parser together.
std::vector<Key> keysOf(const Entry& entry, const std::string& bytes) {
  InputParser parser({.keyStrings = terminalKeyStrings([&](const char* name) -> const char* {
                        // A capability the entry lacks gives null. The pointer given otherwise
                        // belongs to the entry, which outlives the parser here.
                        const auto found = entry.find(name);
                        return found == entry.end() ? nullptr : found->second.c_str();
                      }),
                      .decode = decodeUtf8Character,
                      .escapeDelay = std::chrono::milliseconds(100)});
  Sink sink;
  parser.feed(bytes, {}, sink);
  // One second is well past the escape delay of 100 ms, so an unfinished sequence held back at the
  // end still comes out and would spoil the comparison.
  parser.expire(InputParser::Clock::time_point{} + std::chrono::seconds(1), sink);
  return sink.keys;
}

// The name only labels a failure; the entry and the bytes decide the result.
struct TerminalCase {
  const char* name;
  Entry entry;
  // Up, Home, End, F1, F5, Backspace, keypad Enter as this terminal sends them.
  std::string bytes;
};

// All terminals must give the same seven keys, though their bytes differ: Up is ESC [ A on linux
// and ESC O A on xterm-256color. Enter is a plain carriage return except where the entry has kent.
TEST(TerminalKeyStrings, EachTerminalsKeysAreReadAsTheirKeys) {
  // Has to keep the order in which each case's bytes are sent.
  const std::vector<Key> expected = {Key::named(KeyName::up),        Key::named(KeyName::home),
                                     Key::named(KeyName::end),       Key::function(1),
                                     Key::function(5),               Key::named(KeyName::backspace),
                                     Key::named(KeyName::enter)};
  const TerminalCase terminals[] = {
      {"linux",
       {{"kcuu1", "\x1b[A"}, {"khome", "\x1b[1~"}, {"kend", "\x1b[4~"}, {"kf1", "\x1b[[A"}, {"kf5", "\x1b[[E"},
        {"kbs", "\x7f"}},
       "\x1b[A\x1b[1~\x1b[4~\x1b[[A\x1b[[E\x7f\r"},
      {"vt220",
       {{"kcuu1", "\x1b[A"}, {"kf1", "\x1bOP"}, {"kbs", "\x08"}},
       // Keys its entry leaves out are read in their xterm forms.
       "\x1b[A\x1b[1~\x1b[4~\x1bOP\x1b[15~\x08\r"},
      {"xterm-256color",
       {{"kcuu1", "\x1bOA"}, {"khome", "\x1bOH"}, {"kend", "\x1bOF"}, {"kf1", "\x1bOP"}, {"kf5", "\x1b[15~"},
        {"kbs", "\x7f"}, {"kent", "\x1bOM"}},
       "\x1bOA\x1bOH\x1bOF\x1bOP\x1b[15~\x7f\x1bOM"},
      {"screen-256color",
       {{"kcuu1", "\x1bOA"}, {"khome", "\x1b[1~"}, {"kend", "\x1b[4~"}, {"kf1", "\x1bOP"}, {"kf5", "\x1b[15~"},
        {"kbs", "\x7f"}},
       "\x1bOA\x1b[1~\x1b[4~\x1bOP\x1b[15~\x7f\r"},
  };
  for (const TerminalCase& t : terminals) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(keysOf(t.entry, t.bytes), expected);
  }
}

// A lookup that finds nothing and one that finds an empty string both leave the table empty, so
// neither adds an entry that matches no bytes.
TEST(TerminalKeyStrings, EmptyAndMissingStringsGiveNoKeys) {
  EXPECT_TRUE(terminalKeyStrings([](const char*) -> const char* { return nullptr; }).empty());
  EXPECT_TRUE(terminalKeyStrings([](const char*) -> const char* { return ""; }).empty());
}

}  // namespace
}  // namespace orario
