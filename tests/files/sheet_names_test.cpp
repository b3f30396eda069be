// SPDX-License-Identifier: GPL-3.0-or-later
// The names a workbook's sheets get from the teachers' names: every one a
// name a spreadsheet takes, and no two the same.

#include "files/sheet_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orario {
namespace {

// The sheets the workbook already has; a teacher's sheet may not repeat one of these either.
const std::vector<std::string> classSheets = {"1ª A", "2ª A", "1ª B", "2ª B", "Corsi"};

TEST(SheetNames, EachNameIsOneASpreadsheetTakesAndUnique) {
  // The longest name is 31 units. " (2)" takes 4, so a repeat of the 30-character name is cut to
  // 27 before the number is added. If the cut leaves a blank at the end, as after "gius", the
  // blank goes too. Repeats are looked for after forbidden characters are replaced, which is why
  // "Rossi:Verdi" gets a number. A character past the basic plane counts two: 26 + 2 fits, while
  // 30 + 2 does not, and the character is then dropped whole, never split.
  const struct {
    const char* what;
    std::vector<std::string> wanted;
    std::vector<std::string> named;
  } cases[] = {
      {"kept as they are", {"Rossi Maria", "Ferrè Anna", "D'Amico Luca"}, {"Rossi Maria", "Ferrè Anna", "D'Amico Luca"}},
      {"30 characters, accents included, kept whole",
       {"Abbondanza Santamaria Giuseppè"},
       {"Abbondanza Santamaria Giuseppè"}},
      {"the same in capitals: numbered, cut to leave room for the number",
       {"Abbondanza Santamaria Giuseppe", "ABBONDANZA SANTAMARIA GIUSEPPE", "abbondanza santamaria giuseppe"},
       {"Abbondanza Santamaria Giuseppe", "ABBONDANZA SANTAMARIA GIUSE (2)", "abbondanza santamaria giuse (3)"}},
      {"accented capitals fold as well", {"Ferrè Anna", "FERRÈ ANNA"}, {"Ferrè Anna", "FERRÈ ANNA (2)"}},
      {"the characters a sheet's name may not hold",
       {"Rossi/Verdi", "Rossi:Verdi", "a[b]c*d?e\\f"},
       {"Rossi-Verdi", "Rossi-Verdi (2)", "a-b-c-d-e-f"}},
      {"no apostrophe at either end", {"'Rossi'", "''"}, {"Rossi", "Foglio"}},
      {"a class's sheet, the course list and the spreadsheet's own name taken",
       {"Corsi", "corsi", "1ª A", "History"},
       {"Corsi (2)", "corsi (3)", "1ª A (2)", "History (2)"}},
      {"a repeat whose cut name ends in a blank", {"Abbondanza Santamaria Gius Po", "abbondanza santamaria gius po"},
       {"Abbondanza Santamaria Gius Po", "abbondanza santamaria gius (2)"}},
      {"past the basic plane a character counts two",
       {"Abbondanza Santamaria Gius\xF0\x9F\x8E\x93", "Abbondanza Santamaria Giuseppe\xF0\x9F\x8E\x93"},
       {"Abbondanza Santamaria Gius\xF0\x9F\x8E\x93", "Abbondanza Santamaria Giuseppe"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The names come back in the order of the teachers, and an earlier teacher keeps the plain
    // name when a later one repeats it.
    EXPECT_EQ(sheetNames(classSheets, c.wanted), c.named);
  }
}

TEST(SheetNames, ManyRepeatsStayWithinTheLongestName) {
  // The room for the name shrinks as the number grows: 27 characters before " (2)", 26 before "
  // (10)" and 25 before " (120)". The first teacher keeps the name unnumbered, so index 9 carries
  // number 10.
  std::vector<std::string> wanted(120, "Abbondanza Santamaria Giuseppe");
  const std::vector<std::string> named = sheetNames(classSheets, wanted);
  // The lines below index up to 119, so a shorter result must stop the test here.
  ASSERT_EQ(named.size(), wanted.size());
  EXPECT_EQ(named[1], "Abbondanza Santamaria Giuse (2)");
  EXPECT_EQ(named[9], "Abbondanza Santamaria Gius (10)");
  EXPECT_EQ(named[119], "Abbondanza Santamaria Giu (120)");
  for (const std::string& name : named) EXPECT_LE(name.size(), 31u) << name;  // ASCII: a byte a unit
}

}  // namespace
}  // namespace orario
