// SPDX-License-Identifier: GPL-3.0-or-later
// A name's control bytes never reach a terminal raw: spelt out for standard
// error, blanks for row 25; everything else as it was.
#include "base/shown_name.h"

#include <gtest/gtest.h>

#include <string>

namespace orario {
namespace {

struct NameCase {
  const char* what;
  std::string name;
  std::string escaped;
  std::string blanked;
};

const NameCase nameCases[] = {
    {"a plain name", "CORSI.INP", "CORSI.INP", "CORSI.INP"},
    {"accented letters in UTF-8", "perch\xC3\xA9 \xC3\xA8.INP", "perch\xC3\xA9 \xC3\xA8.INP", "perch\xC3\xA9 \xC3\xA8.INP"},
    {"a window title set and rung", "\x1b]0;x\a.INP", "\\x1b]0;x\\x07.INP", " ]0;x .INP"},
    {"a clear screen", "a\x1b[2J", "a\\x1b[2J", "a [2J"},
    {"a line break, a tab, a NUL-free C0 byte", "a\nb\tc\x01", "a\\x0ab\\x09c\\x01", "a b c "},
    {"DEL", "a\x7f" "b", "a\\x7fb", "a b"},
    {"the C1 CSI in UTF-8", "a\xC2\x9B" "2J", "a\\xc2\\x9b2J", "a 2J"},
    {"the C1 range's ends in UTF-8", "\xC2\x80|\xC2\x9F", "\\xc2\\x80|\\xc2\\x9f", " | "},
    {"a non-breaking space, the first past C1", "a\xC2\xA0" "b", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
    {"a lone CSI byte, as an 8-bit terminal takes it", "a\x9b" "2J", "a\\x9b2J", "a 2J"},
    {"a lone Latin-1 letter, no control", "T\xE8.INP", "T\xE8.INP", "T\xE8.INP"},
    {"Û, whose second byte lies in the C1 range", "\xC3\x9B", "\xC3\x9B", "\xC3\x9B"},
    {"a lead byte at the very end", "a\xC2", "a\xC2", "a\xC2"},
    {"a four-byte character", "\xF0\x9F\x93\x85.INP", "\xF0\x9F\x93\x85.INP", "\xF0\x9F\x93\x85.INP"},
    {"the name's own backslash stays", "a\\x1b", "a\\x1b", "a\\x1b"},
    {"nothing", "", "", ""},
};

TEST(ShownName, ControlBytesAreEscapedOrBlankedAndNothingElseChanges) {
  for (const NameCase& c : nameCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shownName(c.name), c.escaped);
    EXPECT_EQ(shownName(c.name, ControlBytes::Blanked), c.blanked);
  }
}

// Whatever the bytes, no control of C0, DEL or C1 is left, in UTF-8 or as
// the one byte an 8-bit terminal obeys.
TEST(ShownName, NoByteValueSurvivesAsAControl) {
  for (int first = 0; first < 256; ++first) {
    for (int second : {0x1b, 0x80, 0x9b, 0x9f, 0xa0, 0x41}) {
      const std::string name = {static_cast<char>(first), static_cast<char>(second)};
      for (const ControlBytes form : {ControlBytes::Escaped, ControlBytes::Blanked}) {
        const std::string shown = shownName(name, form);
        for (std::size_t i = 0; i < shown.size(); ++i) {
          const auto byte = static_cast<unsigned char>(shown[i]);
          EXPECT_FALSE(byte < 0x20 || byte == 0x7f) << first << " " << second;
          const bool c1Pair = byte == 0xc2 && i + 1 < shown.size() && static_cast<unsigned char>(shown[i + 1]) >= 0x80 &&
                              static_cast<unsigned char>(shown[i + 1]) <= 0x9f;
          EXPECT_FALSE(c1Pair) << first << " " << second;
          // A byte 0x80 to 0x9f only inside a character of several bytes.
          if (byte >= 0x80 && byte <= 0x9f) {
            EXPECT_TRUE(i > 0 && static_cast<unsigned char>(shown[i - 1]) >= 0x80) << first << " " << second;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace orario
