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

// A teacher's sheet has the whole name in the centre, its "&" doubled, as
// long as it leaves the file's name room to begin within the 255.
TEST(SheetHeader, HoldsATeachersNameInTheCentreWhereItFits) {
  const struct {
    std::string heading, centre, header;
  } cases[] = {
      {"", "Rossi Maria", "&CRossi Maria&RFile: CORSI.INP"},
      {"Scuola", "Rossi & Bianchi", "&LScuola&CRossi && Bianchi&RFile: CORSI.INP"},
      {repeated("h", 100), repeated("n", 30), "&L" + repeated("h", 100) + "&C" + repeated("n", 30) + "&RFile: CORSI.INP"},
      // 2 + 200 + 2 + 60 and the 20 kept for the file's name would pass 255.
      {repeated("&", 100), repeated("&", 30), "&L" + repeated("&&", 100) + "&RFile: CORSI.INP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(sheetHeader({"CORSI.INP", "01/09/2026", c.heading}, c.centre), c.header);
  }
}

// The library refuses a header past its length: the longest heading with a
// name far too long still makes a workbook, a zip file.
TEST(XlsxExport, LongestHeadingWithALongNameMakesAWorkbook) {
  const TimetableModel model = parseTimetable(testing::hostileTimetable(), "CORSI.INP");
  const std::string bytes =
      formatXlsxTimetable(model, {repeated("&è", 200), "01/09/2026", repeated("&", int(longestHeading))});
  EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
  // The same with teachers' sheets, a name of 30 "&" in each one's centre.
  const std::string teachers = "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n 1 \r\n"
                               "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n\"" + repeated("&", 30) + "\",1,1,0\r\n";
  const std::string withTeachers = formatXlsxTimetable(parseTimetable(testing::hostileTimetable() + teachers, "CORSI.INP"),
                                                       {repeated("&è", 200), "01/09/2026", repeated("&", int(longestHeading))});
  EXPECT_EQ(withTeachers.substr(0, 4), "PK\x03\x04");
}

}  // namespace
}  // namespace orario
