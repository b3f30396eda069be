// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet's header: the heading and the file's name in the codes of a
// header, and within the length the library and the spreadsheets take.

#include "files/xlsx_export.h"

#include <gtest/gtest.h>

#include <string>

#include "export_fixture.h"
#include "files/timetable_file.h"

namespace orario {
namespace {

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(SheetHeader, HoldsTheHeadingAndTheNameWithAmpersandsDoubledAndALongNameCutAtItsStart) {
  const struct {
    std::string heading, fileName, header;
  } cases[] = {
      {"", "CORSI.INP", "&RFile: CORSI.INP"},
      {"Scuola G. Verdi, a.s. 2026/27", "CORSI.INP", "&LScuola G. Verdi, a.s. 2026/27&RFile: CORSI.INP"},
      {"R & D &P", "A&B/Tè.INP", "&LR && D &&P&RFile: A&&B/Tè.INP"},
      {"T\xE8", "T\xE8.INP", "&LT\uFFFD&RFile: T\uFFFD.INP"},  // Latin-1 bytes
      // 255 characters at most: "&RFile: " (8), "…" and the name's last 246.
      {"", repeated("a", 300), "&RFile: …" + repeated("a", 246)},
      {"", repeated("è", 300), "&RFile: …" + repeated("è", 246)},
      {"", repeated("&", 300), "&RFile: …" + repeated("&&", 123)},
      {"", "x" + repeated("&", 123), "&RFile: x" + repeated("&&", 123)},  // 247: whole
      {"", "xy" + repeated("&", 123), "&RFile: …" + repeated("&&", 123)},
      {"", repeated("a", 247), "&RFile: " + repeated("a", 247)},
      {repeated("h", 100), repeated("a", 300), "&L" + repeated("h", 100) + "&RFile: …" + repeated("a", 144)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(sheetHeader({c.fileName, "01/09/2026", c.heading}), c.header);
  }
}

// The library refuses a header past its length: the longest heading with a
// name far too long still makes a workbook, a zip file.
TEST(XlsxExport, LongestHeadingWithALongNameMakesAWorkbook) {
  const TimetableModel model = parseTimetable(testing::hostileTimetable(), "CORSI.INP");
  const std::string bytes =
      formatXlsxTimetable(model, {repeated("&è", 200), "01/09/2026", repeated("&", int(longestHeading))});
  EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
}

}  // namespace
}  // namespace orario
