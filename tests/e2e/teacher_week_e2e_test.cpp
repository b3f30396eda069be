// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's week in its box over the grids, through the real program: V
// opens it on the demo's teachers, the page keys turn to another, a press
// on an hour or on a day's name changes the hours off (Ctrl-Z, Ctrl-Y and
// "Salva File" with them), conflicts read from a file show in red, Esc or
// V closes it, and a day longer than the box scrolls.
#include <gtest/gtest.h>

#include <string>

#include "../support/file_test_support.h"
#include "dialogue.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

// Palette numbers as the emulated terminal gives them.
constexpr int red = 1, cyan = 6, lightGrey = 7, blue = 4, yellow = 11, white = 15;
constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;

// The box's places: the days' names on row 3, hour h on row 3 + h, each
// day's nine columns from column 21 on, ten apart.
constexpr int dayNameRow = 3;
constexpr int hourRow(int hour) { return 3 + hour; }
constexpr int dayColumn(int day) { return 21 + 10 * (day - 1); }
constexpr int Mon = 1, Tue = 2, Wed = 3, Thu = 4, Sat = 6;

std::string demoBytes() { return testing::readBytes(ORARIO_SOURCE_DIR "/examples/CORSI.INP"); }

std::string cellText(const TerminalRun& run, int day, int hour) { return run.text(hourRow(hour), dayColumn(day), 9); }

bool hatched(const TerminalRun& run, int day, int hour) {
  const ScreenCell cell = run.cell(hourRow(hour), dayColumn(day) + 4);
  return cell.text == "\u2592" && cell.foreground == lightGrey && cell.background == blue;
}

void expectColours(const TerminalRun& run, int day, int hour, int foreground, int background) {
  const ScreenCell cell = run.cell(hourRow(hour), dayColumn(day));
  EXPECT_EQ(cell.foreground, foreground) << "day " << day << ", hour " << hour;
  EXPECT_EQ(cell.background, background) << "day " << day << ", hour " << hour;
}

// Opens the box and waits for the teacher's title.
void openOn(TerminalRun& run, const std::string& title) {
  run.send("V");
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows(title); })) << run.rowText(2);
  run.readUntilQuiet();
}

void turn(TerminalRun& run, std::string_view key, const std::string& title) {
  run.send(key);
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows(title); })) << run.rowText(2);
  run.readUntilQuiet();
}

// The demo's teachers, as the demo file's lines say: Rossi Maria (ITA and
// GEO of 1ª A, STO of 3ª A), never off; Bianchi Luca (MAT of 1ª and 2ª A,
// SCI), off on Saturday; Ferrè Anna off on Wednesday's 4th and 5th hours.
TEST(TeacherWeek, TheDemosTeachersOneAfterTheOther) {
  TerminalRun run({.courseFile = demoBytes()});
  waitForFirstScreen(run);
  openOn(run, " Rossi Maria (1 di 5) ");
  EXPECT_EQ(run.text(2, 16, 1), "\u2554");
  EXPECT_EQ(run.text(2, 80, 1), "\u2557");
  EXPECT_EQ(run.text(dayNameRow, 17, 63),
            "   \u2502 Luned\u00EC  \u2502 Marted\u00EC \u2502Mercoled\u00EC\u2502 Gioved\u00EC \u2502 Venerd\u00EC \u2502 Sabato  ");
  EXPECT_EQ(run.text(hourRow(1), 17, 4), " 1ª\u2502");
  EXPECT_EQ(cellText(run, Mon, 1), "1ª A ITA ");
  EXPECT_EQ(cellText(run, Thu, 1), "1ª A ITA ");
  EXPECT_EQ(cellText(run, Tue, 3), "1ª A ITA ");
  EXPECT_EQ(cellText(run, Wed, 2), "3ª A STO ");
  EXPECT_EQ(cellText(run, Wed, 4), "1ª A GEO ");
  EXPECT_EQ(cellText(run, Sat, 2), "1ª A ITA ");
  EXPECT_EQ(cellText(run, Mon, 2), "         ");
  expectColours(run, Mon, 1, white, cyan);
  EXPECT_EQ(run.cell(hourRow(2), dayColumn(Mon)).background, blue);
  // Each day's hours and gaps under its hours, then the week's.
  EXPECT_EQ(run.text(9, 21, 9), "  1 ora  ");
  EXPECT_EQ(run.text(9, 41, 9), "  2 ore  ");
  EXPECT_EQ(run.text(9, 61, 9), "  0 ore  ");
  EXPECT_EQ(run.text(10, 41, 9), " 1 buca  ");
  EXPECT_EQ(run.text(10, 21, 9), " 0 buche ");
  EXPECT_EQ(run.text(11, 17, 42), "Settimana: 6 ore, 1 buca; nessun conflitto");
  EXPECT_TRUE(run.text(12, 16, 65).starts_with("\u255A\u2550 Pag Su, Pag Gi\u00F9: altro docente ")) << run.rowText(12);
  EXPECT_EQ(run.cell(2, 16).foreground, yellow);
  EXPECT_EQ(run.cell(2, 16).background, blue);

  turn(run, "\x1b[6~", " Bianchi Luca (2 di 5) ");  // Page Down
  for (int hour = 1; hour <= 5; ++hour) EXPECT_TRUE(hatched(run, Sat, hour)) << hour;
  EXPECT_FALSE(hatched(run, Mon, 1));
  EXPECT_EQ(run.text(9, 71, 9), " libero  ");
  EXPECT_EQ(cellText(run, Tue, 1), "2ª A MAT ");
  EXPECT_EQ(cellText(run, Wed, 3), "2ª A SCI ");
  EXPECT_EQ(run.text(11, 17, 42), "Settimana: 7 ore, 1 buca; nessun conflitto");

  turn(run, "\x1b[C", " Ferr\u00E8 Anna (3 di 5) ");  // the right arrow
  EXPECT_TRUE(hatched(run, Wed, 4));
  EXPECT_TRUE(hatched(run, Wed, 5));
  EXPECT_FALSE(hatched(run, Wed, 3));
  turn(run, "\x1b[5~", " Bianchi Luca (2 di 5) ");  // Page Up
  turn(run, "\x1b[D", " Rossi Maria (1 di 5) ");    // the left arrow
  turn(run, "\x1b[D", " Colombo Marco (5 di 5) ");  // round the list
  turn(run, "\x1b[6~", " Rossi Maria (1 di 5) ");

  // Esc closes it and leaves the program running, the grids shown again.
  run.send("\x1b");
  ASSERT_TRUE(run.waitUntil([&] { return !run.screenShows("Rossi Maria"); }));
  run.readUntilQuiet();
  EXPECT_TRUE(run.running());
  EXPECT_EQ(run.cell(22, 80).text, "\u255B");
  // With MAT of 1ª A chosen the box opens on its teacher; V closes it.
  run.press(layout::courseNameColumn, layout::courseRow(2));
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "  Inserimento   "; })) << run.rowText(25);
  openOn(run, " Bianchi Luca (2 di 5) ");
  run.send("v");
  // Row 25 still names the choice and its teacher; the box is gone.
  ASSERT_TRUE(run.waitUntil([&] { return !run.screenShows("Bianchi Luca (2 di 5)"); }));
  EXPECT_EQ(statusOf(run), "  Inserimento   ");
}

// Presses change Rossi Maria's hours off: Tuesday's 1st hour, then the
// whole of Saturday, where her lesson stays and shows as a conflict. Each
// is one step back and forth; the file saved holds the hours changed.
TEST(TeacherWeek, PressesChangeTheHoursOffStepByStepAndTheFileKeepsThem) {
  TerminalRun run({.courseFile = demoBytes()});
  waitForFirstScreen(run);
  openOn(run, " Rossi Maria (1 di 5) ");
  run.press(dayColumn(Tue) + 2, hourRow(1));
  ASSERT_TRUE(run.waitUntil([&] { return hatched(run, Tue, 1); }));
  run.press(dayColumn(Sat) + 3, dayNameRow);
  ASSERT_TRUE(run.waitUntil([&] { return hatched(run, Sat, 1) && hatched(run, Sat, 5); }));
  run.readUntilQuiet();
  EXPECT_EQ(cellText(run, Sat, 2), "1ª A ITA ");
  expectColours(run, Sat, 2, white, red);
  EXPECT_EQ(run.text(11, 17, 48), "Settimana: 6 ore, 1 buca; 1 lezione in conflitto");

  run.send("\x1a");  // Ctrl-Z: Saturday back
  ASSERT_TRUE(run.waitUntil([&] { return !hatched(run, Sat, 1); }));
  run.readUntilQuiet();
  EXPECT_TRUE(hatched(run, Tue, 1));
  expectColours(run, Sat, 2, white, cyan);
  EXPECT_EQ(run.text(11, 17, 42), "Settimana: 6 ore, 1 buca; nessun conflitto");
  run.send("\x1a");  // and Tuesday's hour
  ASSERT_TRUE(run.waitUntil([&] { return !hatched(run, Tue, 1); }));
  run.send("\x19");  // Ctrl-Y: Tuesday's hour off again
  ASSERT_TRUE(run.waitUntil([&] { return hatched(run, Tue, 1); }));
  run.readUntilQuiet();
  EXPECT_FALSE(hatched(run, Sat, 1));
  // A press on the hour once more makes it available, as a further step.
  run.press(dayColumn(Tue), hourRow(1));
  ASSERT_TRUE(run.waitUntil([&] { return !hatched(run, Tue, 1); }));
  run.send("\x1a");
  ASSERT_TRUE(run.waitUntil([&] { return hatched(run, Tue, 1); }));
  run.readUntilQuiet();
  EXPECT_EQ(run.bells(), 0);

  run.send("V");
  ASSERT_TRUE(run.waitUntil([&] { return !run.screenShows("Rossi Maria"); }));
  run.press(buttonColumn, layout::saveButton.labelRow());
  answer(run, "File ? ", "ore.inp");
  answer(run, "Uscita DOS (s/n) ? ", "s");
  ASSERT_TRUE(run.waitForExit().has_value());
  std::string expected = demoBytes();
  const std::string rossi = "\"Rossi Maria\",3,1,4,12,0\r\n";
  ASSERT_NE(expected.find(rossi), std::string::npos);
  expected.replace(expected.find(rossi), rossi.size(), "\"Rossi Maria\",3,1,4,12,1,2,1\r\n");
  EXPECT_EQ(testing::readBytes(run.workDirectory() + "/ore.inp"), expected);
}

// A file edited elsewhere: Rossi Maria teaches MAT of 2ª A too, which
// stands on Thursday's 1st hour beside her ITA of 1ª A, and she is off on
// Monday's 1st hour, where her ITA stands. Three lessons in conflict, in
// red; a press beside the box's hours or outside it changes nothing.
TEST(TeacherWeek, ConflictsReadFromAFileShowInRed) {
  std::string file = demoBytes();
  const std::string rossi = "\"Rossi Maria\",3,1,4,12,0\r\n";
  file.replace(file.find(rossi), rossi.size(), "\"Rossi Maria\",4,1,4,7,12,1,1,1\r\n");
  TerminalRun run({.courseFile = file});
  waitForFirstScreen(run);
  openOn(run, " Rossi Maria (1 di 5) ");
  EXPECT_EQ(cellText(run, Mon, 1), "1ª A ITA ");
  expectColours(run, Mon, 1, white, red);
  EXPECT_EQ(cellText(run, Thu, 1), "1ª A ITA+");
  expectColours(run, Thu, 1, white, red);
  EXPECT_EQ(cellText(run, Tue, 1), "2ª A MAT ");
  expectColours(run, Tue, 1, white, cyan);
  EXPECT_EQ(run.text(11, 17, 49), "Settimana: 8 ore, 2 buche; 3 lezioni in conflitto");

  run.press(18, hourRow(2));  // the hours' labels
  run.press(5, 20);           // the menu, under the box's side
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == 1; }));
  run.readUntilQuiet();
  EXPECT_FALSE(hatched(run, Mon, 2));
  EXPECT_TRUE(run.screenShows(" Rossi Maria (1 di 5) "));
}

// One year of 47 hours, the most a 50-row console holds: the box keeps to
// rows 2 to 24, shows 17 hours and says which; a press on its arrows shows
// the next or the last ones.
TEST(TeacherWeek, ADayLongerThanTheBoxScrolls) {
  std::string file =
      "Num Anni, Num; Ore; \r\n1,47\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
      "\"ITA\",1,0,5,14\r\n&&\r\n";
  for (int cell = 0; cell < 2 * 1 * 6 * 47; ++cell) file += " 0 \r\n";
  file += "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n 1 \r\n"
          "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n\"Galli Pietro\",1,1,1,2,40\r\n";
  TerminalRun run({.rows = 50, .courseFile = file});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Corso"); })) << run.output();
  run.readUntilQuiet();
  openOn(run, " Galli Pietro (1 di 1) ");
  EXPECT_TRUE(run.rowText(2).ends_with(" ore 1-17 di 47 \u2550\u2557")) << run.rowText(2);
  EXPECT_EQ(run.text(hourRow(17), 17, 3), "17ª");
  EXPECT_EQ(run.text(24, 16, 1), "\u255A");
  EXPECT_EQ(run.text(21, 17, 3), " \u25BC ");
  run.press(18, 21);
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(2).ends_with(" ore 18-34 di 47 \u2550\u2557"); }))
      << run.rowText(2);
  run.press(18, 21);
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(2).ends_with(" ore 31-47 di 47 \u2550\u2557"); }))
      << run.rowText(2);
  run.readUntilQuiet();
  EXPECT_EQ(run.text(hourRow(10), 17, 3), "40ª");
  EXPECT_TRUE(hatched(run, Tue, 10));
  // A press there is on the 40th hour: it becomes available.
  run.press(dayColumn(Tue), hourRow(10));
  ASSERT_TRUE(run.waitUntil([&] { return !hatched(run, Tue, 10); }));
  EXPECT_EQ(run.text(dayNameRow, 17, 3), " \u25B2 ");
  run.press(18, dayNameRow);
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(2).ends_with(" ore 14-30 di 47 \u2550\u2557"); }))
      << run.rowText(2);
  EXPECT_NE(run.text(25, 16, 1), "\u2551");  // row 25 stays the dialogues'
}

// A terminal without a mouse: Page Down turns to the next teacher, the
// arrows move the keyboard pointer onto an hour of the box, and Enter
// presses there.
TEST(TeacherWeek, WithoutAMouseThePointerReachesTheBox) {
  TerminalRun run({.term = "vt220", .courseFile = demoBytes()});
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("Corso"); })) << run.output();
  run.readUntilQuiet();
  openOn(run, " Rossi Maria (1 di 5) ");
  turn(run, "\x1b[6~", " Bianchi Luca (2 di 5) ");
  // From the middle of the screen (row 13, column 41) to Tuesday's 1st hour.
  std::string keys;
  for (int i = 0; i < 13 - hourRow(1); ++i) keys += "\x1b[A";
  for (int i = 0; i < 41 - (dayColumn(Tue) + 4); ++i) keys += "\x1b[D";
  run.send(keys);
  run.readUntilQuiet();
  EXPECT_TRUE(run.screenShows(" Bianchi Luca (2 di 5) ")) << "the left arrow turned the page";
  run.send("\r");
  ASSERT_TRUE(run.waitUntil([&] { return run.text(11, 17, 48) == "Settimana: 7 ore, 1 buca; 1 lezione in conflitto"; }))
      << run.rowText(11);
}

// A timetable without teachers has no week to show: V beeps and says why
// on row 25 until the next key, and no box opens.
TEST(TeacherWeek, NoTeachersNoBox) {
  TerminalRun run;
  waitForFirstScreen(run);
  run.send("V");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Nessun docente nell'orario"); })) << run.rowText(25);
  run.readUntilQuiet();
  EXPECT_EQ(run.bells(), 1);
  EXPECT_NE(run.text(2, 16, 1), "\u2554");
  run.send("x");
  ASSERT_TRUE(run.waitUntil([&] { return !rowStartsWith(run, "Nessun docente"); })) << run.rowText(25);
}

}  // namespace
}  // namespace orario::e2e
