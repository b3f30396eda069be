// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal sends, byte for byte, and the keys and presses the
// program makes of it.

#include "terminal/input_parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <variant>

namespace orario {

// Feeds raw terminal bytes to an InputParser and compares the keys and mouse presses that reach
// its sink with those expected. parseInPieces cuts a string at given offsets, feeds the pieces at
// made-up times, lets the escape delay run out and returns what a RecordingSink collected. One
// table serves the default settings and is read both whole and cut; further tests bring their own
// key strings, erase character, decoder or delay. Times are handed to feed and expire, so the
// delay is tested to the millisecond without waiting. The PrintTo functions make failure messages
// readable.
void PrintTo(const Key& key, std::ostream* out) {
  *out << "Key{name " << static_cast<int>(key.name) << ", modifier " << static_cast<int>(key.modifier) << ", U+" << std::hex << static_cast<unsigned>(key.character) << std::dec << "}";
}
// GoogleTest finds this by argument-dependent lookup, so it has to stand in orario itself: in the
// unnamed namespace below it would not be found.
void PrintTo(const MousePress& press, std::ostream* out) {
  *out << "Press{button " << static_cast<int>(press.button) << ", column " << press.cell.column << ", row "
       << press.cell.row << "}";
}

namespace {

using namespace std::chrono_literals;
using Event = std::variant<Key, MousePress>;
using Clock = InputParser::Clock;

// Keys and presses go into one list, so a comparison also checks their order among each other, as
// where a press comes before Esc and a letter.
struct RecordingSink final : InputSink {
  std::vector<Event> events;
  void onKey(Key key) override { events.emplace_back(std::move(key)); }
  void onPress(MousePress press) override { events.emplace_back(press); }
};

// The bytes are the reader's: the key is the character alone.
Key text(const char*, char32_t character) { return Key::typed(character); }
Key named(KeyName name, KeyModifier modifier = KeyModifier::none) { return Key::named(name, modifier); }
Key f(int number, KeyModifier modifier = KeyModifier::none) { return Key::function(number, modifier); }
MousePress left(int column, int row) { return {MouseButton::left, column, row}; }

// These constants stand above the table because it copies them: within one source file such
// objects are initialised in the order they are defined.
const Key esc = named(KeyName::escape);
const Key enter = named(KeyName::enter);
const Key backspace = named(KeyName::backspace);
const Key up = named(KeyName::up);

// The strings of the Linux console's entry that the xterm forms do not cover.
std::vector<KeyString> linuxKeyStrings() {
  // The first two share "\x1b[" with the xterm arrows, so only the third byte tells F1 here from
  // up, "\x1b[A".
  return {{"\x1b[[A", f(1)}, {"\x1b[[E", f(5)}, {"\x7f", backspace}};
}

struct Case {
  const char* name;
  // A std::string and not a pointer, so that the NUL row can hold a zero byte. Where a hex digit
  // follows a hex escape the literal is split, as in "\xFF" "a": the escape takes all hex digits
  // after it, and "\xFFa" would be one number too large for a char.
  std::string bytes;
  // Empty where the bytes must be swallowed without any event, as for a button release or an
  // unknown key.
  std::vector<Event> expected;
};

// The modifier number in a key sequence is 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8. So "1;4" is
// Shift and Alt, read as Alt, and "3;7~" is Alt and Ctrl, read as Alt too; 17 and 0 lie outside
// the range and give no key. Presses in the older encoding add 32 to each number: \x20 \x25 \x23
// is button 0, column 5, row 3, and \xff is column 223, the last that fits in a byte.
const Case cases[] = {
    {"letter", "a", {text("a", 'a')}},
    {"two-byte letter", "\xC3\xA8", {text("\xC3\xA8", 0xE8)}},
    {"three-byte sign", "\xE2\x82\xAC", {text("\xE2\x82\xAC", 0x20AC)}},
    {"four-byte character", "\xF0\x9F\x98\x80", {text("\xF0\x9F\x98\x80", 0x1F600)}},
    {"Enter", "\r", {enter}},
    {"Backspace as DEL", "\x7f", {backspace}},
    {"Backspace as Ctrl+H", "\x08", {backspace}},
    {"Tab and Ctrl+C", "\t\x03", {named(KeyName::tab), Key::control(U'c')}},
    {"NUL is no key", std::string(1, '\0'), {}},
    {"lone Esc", "\x1b", {esc}},
    {"Esc Esc", "\x1b\x1b", {esc, esc}},
    {"up, normal mode", "\x1b[A", {up}},
    {"up, application mode", "\x1bOA", {up}},
    {"down left right", "\x1b[B\x1bOD\x1b[C", {named(KeyName::down), named(KeyName::left), named(KeyName::right)}},
    {"Home and End, xterm", "\x1b[H\x1bOF", {named(KeyName::home), named(KeyName::end)}},
    {"Home and End, vt220 style", "\x1b[1~\x1b[4~", {named(KeyName::home), named(KeyName::end)}},
    {"Home and End, rxvt style", "\x1b[7~\x1b[8~", {named(KeyName::home), named(KeyName::end)}},
    {"Page Up and Down", "\x1b[5~\x1b[6~", {named(KeyName::pageUp), named(KeyName::pageDown)}},
    {"Insert and Delete", "\x1b[2~\x1b[3~", {named(KeyName::insert), named(KeyName::deleteKey)}},
    {"Shift+up is up", "\x1b[1;2A", {up}},
    {"Ctrl+up", "\x1b[1;5A", {named(KeyName::up, KeyModifier::control)}},
    {"Alt+left", "\x1b[1;3D", {named(KeyName::left, KeyModifier::alt)}},
    {"Ctrl+Page Down", "\x1b[6;5~", {named(KeyName::pageDown, KeyModifier::control)}},
    {"F1 to F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {f(1), f(2), f(3), f(4)}},
    {"F5 F6 F10", "\x1b[15~\x1b[17~\x1b[21~", {f(5), f(6), f(10)}},
    {"F11 F12", "\x1b[23~\x1b[24~", {f(11), f(12)}},
    {"Shift+F1, xterm", "\x1b[1;2P", {f(1, KeyModifier::shift)}},
    {"Shift+F1, older xterm", "\x1bO2P", {f(1, KeyModifier::shift)}},
    {"Ctrl+F12", "\x1b[24;5~", {f(12, KeyModifier::control)}},
    {"Shift+Tab", "\x1b[Z", {named(KeyName::backTab)}},
    {"Shift+Alt+up is Alt+up", "\x1b[1;4A", {named(KeyName::up, KeyModifier::alt)}},
    {"Ctrl+Alt+Delete is Alt+Delete", "\x1b[3;7~", {named(KeyName::deleteKey, KeyModifier::alt)}},
    {"Ctrl+Shift+F3 is Ctrl+F3", "\x1b[1;6R", {f(3, KeyModifier::control)}},
    {"Meta is not a modifier of ours", "\x1b[1;9A", {up}},
    {"modifier beyond the last", "\x1b[1;17A\x1b[1;0A", {}},
    {"keypad 5 with Ctrl, and with Alt no key", "\x1b[E\x1b[1;5E\x1b[1;3E",
     {named(KeyName::centre), named(KeyName::centre, KeyModifier::control)}},
    {"keypad Enter and 1 in application mode", "\x1bOM\x1bOq", {enter, text("1", '1')}},
    {"key then letter", "\x1b[Aa", {up, text("a", 'a')}},

    {"left press", "\x1b[<0;5;3M", {left(5, 3)}},
    {"release", "\x1b[<0;5;3m", {}},
    {"middle and right presses", "\x1b[<1;1;1M\x1b[<2;80;50M",
     {MousePress{MouseButton::middle, 1, 1}, MousePress{MouseButton::right, 80, 50}}},
    {"wheel", "\x1b[<64;5;3M\x1b[<65;5;3M", {}},
    {"motion with the button down", "\x1b[<32;5;3M", {}},
    {"Shift and Ctrl do not change the button", "\x1b[<4;7;8M\x1b[<16;200;100M", {left(7, 8), left(200, 100)}},
    {"report with two numbers", "\x1b[<0;5M", {}},
    {"press and release, then a key", "\x1b[<0;5;3M\x1b[<0;5;3mx", {left(5, 3), text("x", 'x')}},
    {"older encoding: press", "\x1b[M\x20\x25\x23", {left(5, 3)}},
    {"older encoding: release", "\x1b[M\x23\x25\x23", {}},
    {"older encoding: right press", "\x1b[M\x22\x21\x21", {MousePress{MouseButton::right, 1, 1}}},
    {"older encoding: wheel", "\x1b[M\x60\x25\x23", {}},
    {"older encoding: column 223", "\x1b[M\x20\xff\x21", {left(223, 1)}},

    {"Esc, then a letter and Enter", "\x1b" "s\r", {esc, text("s", 's'), enter}},
    {"Esc, then e grave", "\x1b\xC3\xA8", {esc, text("\xC3\xA8", 0xE8)}},
    {"Esc, then a byte that begins nothing", "\x1b\xFF" "a", {esc, text("a", 'a')}},
    {"Esc, then a press", "\x1b\x1b[<0;5;3M", {esc, left(5, 3)}},
    {"press, then Esc and a key", "\x1b[<0;5;3M\x1b" "a", {left(5, 3), esc, text("a", 'a')}},
    {"unknown key", "\x1b[99~", {}},
    {"Ctrl+Shift+F13", "\x1b[25;6~", {}},
    {"device answer", "\x1b[?1;2c", {}},
    {"bracketed paste marks", "\x1b[200~ab\x1b[201~", {text("a", 'a'), text("b", 'b')}},

    {"Latin-1 byte with Enter", "\xE8\r", {enter}},
    {"lead byte without its continuation", "\xC3(", {text("(", '(')}},
    {"byte that begins nothing", "\xFF" "a", {text("a", 'a')}},
    {"overlong slash", "\xC0\xAF" "b", {text("b", 'b')}},
    {"surrogate", "\xED\xA0\x80" "c", {text("c", 'c')}},
    {"C1 control", "\xC2\x9B" "d", {text("d", 'd')}},
    {"first and last C1 controls", "\xC2\x80\xC2\x9F" "e", {text("e", 'e')}},
    {"first character past them", "\xC2\xA0", {text("\xC2\xA0", 0xA0)}},
    {"sequence cut by a stray byte", "\x1b[1\xC3\xA8", {text("\xC3\xA8", 0xE8)}},
};

// The cuts are offsets from the start of bytes, rising and not past its end; with none, the string
// is fed whole. "\x1b[A" with the cut 1 is fed as Esc at 0 ms and "[A" at 60 ms, and expire is
// called at 160 ms.
std::vector<Event> parseInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts,
                                 const InputSettings& settings = {}) {
  InputParser parser(settings);
  RecordingSink sink;
  Clock::time_point now{};
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    // substr takes a length, so the offset where this piece starts is taken off the cut.
    parser.feed(std::string_view(bytes).substr(from, cut - from), now, sink);
    from = cut;
    // The wait starts again with each piece, so a long sequence may take far more than the delay
    // in all: the nine bytes of "\x1b[<0;5;3M" one at a time are spread over 480 ms.
    now += 60ms;  // longer than the old 25 ms, within the delay
  }
  parser.feed(std::string_view(bytes).substr(from), now, sink);
  // now is still the time of the last feed, so this is the very moment the default delay of 100 ms
  // ends. A lone Esc becomes a key only here, and an unfinished sequence is dropped.
  parser.expire(now + 100ms, sink);
  // A parser that holds nothing has no deadline. The check does not stop the test, so the events
  // are still returned and compared.
  EXPECT_FALSE(parser.deadline()) << "bytes still held";
  return sink.events;
}

TEST(InputParser, TurnsEachFormIntoItsKeysAndPresses) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseInPieces(c.bytes, {}), c.expected);
  }
}

// Where a read happens to end must not change what is read: as long as the rest comes in time, the
// parser has to keep a half sequence or a half character between two calls of feed.
TEST(InputParser, SplitAtAnyByteWithinTheDelayReadsTheSame) {
  for (const Case& c : cases) {
    // Starts at 1 and stops before the size, so that neither piece is empty; a string of one byte
    // has no cut.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << c.name << ", cut after byte " << cut);
      EXPECT_EQ(parseInPieces(c.bytes, {cut}), c.expected);
    }
    std::vector<std::size_t> everyByte;
    // "\x1b[A" gives the cuts 1 and 2, and so three pieces.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) everyByte.push_back(cut);
    SCOPED_TRACE(testing::Message() << c.name << ", one byte at a time");
    EXPECT_EQ(parseInPieces(c.bytes, everyByte), c.expected);
  }
}

// Key strings add to the built-in forms and do not replace them: "\x1b[A" is still up between
// strings of the entry.
TEST(InputParser, TerminalKeyStringsComeBeforeTheXtermForms) {
  const InputSettings settings{.keyStrings = linuxKeyStrings()};
  // Four keys run together, so the cuts below also fall between two keys, and each string has to
  // end at its own last byte.
  const std::string bytes = "\x1b[[A\x1b[[E\x1b[A\x7f";
  const std::vector<Event> expected = {f(1), f(5), up, backspace};
  EXPECT_EQ(parseInPieces(bytes, {}, settings), expected);
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(testing::Message() << "cut after byte " << cut);
    EXPECT_EQ(parseInPieces(bytes, {cut}, settings), expected);
  }
}

TEST(InputParser, EscBeginsASequenceWhereAKeyStringDoes) {
  // An entry whose keys begin "Esc ?": what follows Esc there begins a
  // sequence, as "[" and "O" do, and one it does not know is dropped.
  const InputSettings settings{.keyStrings = {{"\x1b?p", f(1)}}};
  const struct {
    const char* bytes;
    // In the second row only "\x1b?" is dropped: the z that fits no string is read afresh as a
    // letter. In the third, b begins no string, so Esc is a key of its own.
    std::vector<Event> expected;
  } cases[] = {
      {"\x1b?p", {f(1)}},
      {"\x1b?zb", {text("z", 'z'), text("b", 'b')}},
      {"\x1b" "b", {esc, text("b", 'b')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(parseInPieces(c.bytes, {}, settings), c.expected);
    // Cut here, Esc comes alone, and the parser must wait for the next byte before it can tell a
    // key from the start of a sequence.
    EXPECT_EQ(parseInPieces(c.bytes, {1}, settings), c.expected);
  }
}

// Backspace as the terminal's modes have it, the entry's kbs only where they
// name no erase character: Ctrl+H, which terminals send for Ctrl+Backspace,
// is then Ctrl+H.
TEST(InputParser, BackspaceIsTheEraseCharacterOfTheTerminalsModes) {
  const Key ctrlH = Key::control(U'h');
  const struct {
    const char* name;
    // With an erase character set, a key string for Backspace no longer counts: in the second row
    // \x08 is Ctrl+H although the entry names it. DEL is Backspace in each row, whatever the erase
    // character.
    std::optional<unsigned char> erase;
    // Decides only in the last row, where \x15 becomes Backspace through the entry, beside DEL and
    // Ctrl+H.
    std::vector<KeyString> keyStrings;
    std::vector<Event> expected;  // of DEL, then Ctrl+H, then Ctrl+U
  } cases[] = {
      {"erase DEL", 0x7f, {}, {backspace, ctrlH, Key::control(U'u')}},
      {"erase DEL, the entry's kbs Ctrl+H", 0x7f, {{"\x08", backspace}}, {backspace, ctrlH, Key::control(U'u')}},
      {"erase Ctrl+H", 0x08, {{"\x7f", backspace}}, {backspace, backspace, Key::control(U'u')}},
      {"erase Ctrl+U", 0x15, {}, {backspace, ctrlH, backspace}},
      {"no erase: kbs, DEL and Ctrl+H", std::nullopt, {{"\x15", backspace}}, {backspace, backspace, backspace}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseInPieces("\x7f\x08\x15", {}, {.keyStrings = c.keyStrings, .erase = c.erase}), c.expected);
  }
}

// An entry with a key string that begins Esc Esc (Alt with an arrow, as
// some entries name it): that string is its key, and two Escs that begin
// nothing of it are two Escs, whatever follows them.
TEST(InputParser, AKeyStringThatBeginsWithEscEscIsReadAndTwoEscsStayTwo) {
  // The string shares its first two bytes with Esc pressed twice, so the parser has to hold both.
  // When the match fails it gives up one Esc only and tries again from the next: three Escs and
  // "[A" are Esc and then F2, while "\x1b\x1b[B" is Esc and then down.
  const InputSettings settings{.keyStrings = {{"\x1b\x1b[A", f(2)}}};
  const struct {
    const char* bytes;
    std::vector<Event> expected;
  } cases[] = {
      {"\x1b\x1b[A", {f(2)}},
      {"\x1b\x1b", {esc, esc}},
      {"\x1b\x1b" "a", {esc, esc, text("a", 'a')}},
      {"\x1b\x1b[B", {esc, named(KeyName::down)}},
      {"\x1b\x1b\x1b[A", {esc, f(2)}},
  };
  for (const auto& c : cases) {
    // Printed through GoogleTest so that the Esc bytes appear as escapes and do not reach the
    // terminal raw.
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(parseInPieces(c.bytes, {}, settings), c.expected);
    for (std::size_t cut = 1; cut < std::string_view(c.bytes).size(); ++cut) {
      SCOPED_TRACE(cut);
      EXPECT_EQ(parseInPieces(c.bytes, {cut}, settings), c.expected);
    }
  }
}

TEST(InputParser, SinglePrintableKeyStringsAreNotKeys) {
  // An entry that claims "k" is a key would make the letter untypable.
  const InputSettings settings{.keyStrings = {{"k", up}}};
  // The letter arrives as typed text and not as up, so the key string has been passed over.
  EXPECT_EQ(parseInPieces("k", {}, settings), std::vector<Event>{text("k", 'k')});
}

TEST(InputParser, LocaleDecoderHandedInReadsTheLocaleCharset) {
  // A Latin-1 locale: every byte is one character of the same number.
  const InputSettings settings{.keyStrings = {}, .decode = [](std::string_view bytes) {
    // The cast matters where char is signed: 0xE8 would be negative there and widen to a huge
    // number instead of U+00E8.
    return DecodedCharacter{DecodedCharacter::Status::complete, 1, static_cast<unsigned char>(bytes[0])};
  }};
  const std::vector<Event> expected = {text("\xE8", 0xE8), enter};
  // The same bytes give Enter alone in the table above, since in UTF-8 0xE8 opens a three-byte
  // character that "\r" cannot continue.
  EXPECT_EQ(parseInPieces("\xE8\r", {}, settings), expected);
}

struct TimedPiece {
  // Counted from the start of the case, not from the piece before.
  std::chrono::milliseconds at;
  std::string bytes;
};

struct TimingCase {
  const char* name;
  std::vector<TimedPiece> pieces;
  std::chrono::milliseconds delay;
  std::vector<Event> expected;
};

// The limit itself counts as too late: a rest at 99 ms completes the sequence, one at 100 ms does
// not. No expire is called between the pieces, so feed itself must first settle what has run out
// before it reads the new bytes.
TEST(InputParser, EscIsTheKeyOnlyWhenNothingFollowsWithinTheDelay) {
  // In the fifth row the last piece comes 170 ms after Esc and still counts, for the gaps are 80
  // and 90 ms. Only a lone Esc turns into a key when time runs out; a longer beginning such as
  // "\x1b[<0;5" leaves nothing.
  const TimingCase timings[] = {
      {"rest within the delay", {{0ms, "\x1b"}, {99ms, "[A"}}, 100ms, {up}},
      {"press whose rest comes 60 ms later", {{0ms, "\x1b"}, {60ms, "[<0;5;3M\x1b[<0;5;3m"}}, 100ms, {left(5, 3)}},
      {"rest after the delay", {{0ms, "\x1b"}, {100ms, "[A"}}, 100ms, {esc, text("[", '['), text("A", 'A')}},
      {"a shorter delay set", {{0ms, "\x1b"}, {30ms, "[A"}}, 25ms, {esc, text("[", '['), text("A", 'A')}},
      {"each byte restarts the wait", {{0ms, "\x1b["}, {80ms, "1;"}, {170ms, "5A"}}, 100ms, {named(KeyName::up, KeyModifier::control)}},
      {"sequence that never ends is dropped", {{0ms, "\x1b[<0;5"}, {200ms, "x"}}, 100ms, {text("x", 'x')}},
      {"half a character that never ends", {{0ms, "\xC3"}, {150ms, "a"}}, 100ms, {text("a", 'a')}},
      {"Esc after a key in the same read", {{0ms, "a\x1b"}, {100ms, ""}}, 100ms, {text("a", 'a'), esc}},
  };
  for (const TimingCase& t : timings) {
    SCOPED_TRACE(t.name);
    InputParser parser({.keyStrings = {}, .decode = decodeUtf8Character, .escapeDelay = t.delay});
    RecordingSink sink;
    for (const TimedPiece& piece : t.pieces) parser.feed(piece.bytes, Clock::time_point{} + piece.at, sink);
    // Needs at least one piece in the row. Waiting the full delay after the last one brings out an
    // Esc that ended it.
    parser.expire(Clock::time_point{} + t.pieces.back().at + t.delay, sink);
    EXPECT_EQ(sink.events, t.expected);
  }
}

TEST(InputParser, DeadlineIsTheLastByteAndTheDelay) {
  InputParser parser({});
  RecordingSink sink;
  EXPECT_FALSE(parser.deadline());
  const Clock::time_point start{};
  parser.feed("\x1b", start, sink);
  EXPECT_EQ(parser.deadline(), start + 100ms);
  parser.feed("[", start + 40ms, sink);
  // Counted from the second byte, 40 + 100 ms, and not from Esc.
  EXPECT_EQ(parser.deadline(), start + 140ms);
  // One millisecond before the deadline expire must leave the held bytes alone, so that the "A"
  // below can still complete them.
  parser.expire(start + 139ms, sink);
  EXPECT_TRUE(sink.events.empty());
  parser.feed("A", start + 139ms, sink);
  // A completed sequence clears the deadline at once, without a call of expire.
  EXPECT_FALSE(parser.deadline());
  EXPECT_EQ(sink.events, std::vector<Event>{up});
}

}  // namespace
}  // namespace orario
