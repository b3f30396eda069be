// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers in the editor, through the real program: the magenta marks
// where a teacher of the chosen course is busy and the reason of a press
// there, the choice in words on row 25, and `D` with its prompt, its
// answers, its undo and what a save writes of it.
#include <gtest/gtest.h>

#include <string>

#include "../support/file_test_support.h"
#include "dialogue.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;

// Three years of five hours. MAT of 2ª A stands on Monday's 3rd hour;
// Rossi Maria teaches ITA (1ª) and MAT (2ª), is off all Tuesday and on
// Wednesday's 4th hour; Bianchi Luca teaches ING (3ª); GEO (1ª) has no
// teacher.
const std::string teachersBlock =
    "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n 2 \r\n"
    "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n"
    "\"Rossi Maria\",2,1,2,2,2,0,3,4\r\n\"Bianchi Luca\",1,3,0\r\n";

std::string schoolFile(const std::string& teachers) {
  std::string file =
      "Num Anni, Num; Ore; \r\n3,5\r\nNumero Corsi\r\n 4 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
      "\"ITA\",1,0,6,14\r\n\"MAT\",2,0,3,11\r\n\"ING\",3,0,3,10\r\n\"GEO\",1,0,2,6\r\n&&\r\n";
  // Section A, then B; in each year, day, hour: MAT is the 33rd cell.
  for (int cell = 0; cell < 2 * 3 * 6 * 5; ++cell) file += cell == 32 ? " 2 \r\n" : " 0 \r\n";
  return file + teachers;
}

const TimetableModel& school() {
  static const TimetableModel model = parseTimetable(schoolFile(teachersBlock), "CORSI.INP");
  return model;
}

CellPosition cellOf(int year, int day, int hour) {
  return cellPosition(school(), Section::A, Slot{int16(year), int16(day), int16(hour)});
}

bool markedIn(const TerminalRun& run, CellPosition at, int colour) {
  for (int c = at.column; c < at.column + 3; ++c) {
    if (!showsBlock(run.cell(at.row, c), colour)) return false;
  }
  return true;
}

// Whatever was chosen before given up, the course chosen.
void choose(TerminalRun& run, int course, const std::string& status) {
  run.press(buttonColumn, layout::abandonButton.labelRow());
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "     Nullo      "; })) << run.rowText(layout::statusRow);
  run.press(layout::courseNameColumn, layout::courseRow(course));
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == status; })) << run.rowText(layout::statusRow);
  run.readUntilQuiet();
}

// Row 25 after the status line's 16 columns, without the blanks at its end.
std::string choiceWords(const TerminalRun& run) {
  std::string words = run.text(layout::statusRow, layout::statusWidth + 1, screenColumns - layout::statusWidth);
  return words.substr(0, words.find_last_not_of(' ') + 1);
}

// The choice given up first: a save ends in "Nullo".
void save(TerminalRun& run, const std::string& name) {
  run.press(buttonColumn, layout::abandonButton.labelRow());
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "     Nullo      "; })) << run.rowText(layout::statusRow);
  run.press(buttonColumn, layout::saveButton.labelRow());
  answer(run, "File ? ", name);
  answer(run, "Uscita DOS (s/n) ? ", "n");
  waitForIdleDialogue(run);
}

std::string saved(const TerminalRun& run, const std::string& name) {
  return testing::readBytes(run.workDirectory() + "/" + name);
}

TEST(TeacherMarks, ABusyTeachersCellsAreMagentaAndAPressThereSaysWhy) {
  TerminalRun run({.courseFile = schoolFile(teachersBlock)});
  waitForFirstScreen(run);
  choose(run, 1, "  Inserimento   ");
  const struct {
    const char* what;
    int day, hour, colour;
    const char* reason;  // "" where the press places the lesson
  } cells[] = {
      {"Rossi Maria teaches MAT in 2ª A then", 1, 3, 13, "Rossi Maria: già in 2ª A con MAT, lunedì 3ª ora"},
      {"her day off", 2, 1, 13, "Rossi Maria: non disponibile il martedì"},
      {"her day off, its last hour", 2, 5, 13, "Rossi Maria: non disponibile il martedì"},
      {"an hour off", 3, 4, 13, "Rossi Maria: non disponibile mercoledì 4ª ora"},
      {"the hour before it, free", 3, 3, 10, ""},
      {"Monday's 2nd hour, free", 1, 2, 10, ""},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(markedIn(run, cellOf(1, c.day, c.hour), c.colour));
  }
  for (const auto& c : cells) {
    if (*c.reason == '\0') continue;
    SCOPED_TRACE(c.what);
    const int bells = run.bells();
    run.press(cellOf(1, c.day, c.hour).column, cellOf(1, c.day, c.hour).row);
    ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, c.reason); })) << run.rowText(layout::dialogueRow);
    run.readUntilQuiet();
    EXPECT_EQ(run.bells(), bells + 1);
    // A refusal in white on red; the course stays chosen, nothing placed.
    EXPECT_EQ(run.cell(layout::dialogueRow, 1).background, 1);  // the terminal's red
    EXPECT_TRUE(markedIn(run, cellOf(1, c.day, c.hour), c.colour));
    // The next key puts the status line back, the choice still made.
    run.send("x");
    ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "  Inserimento   "; })) << run.rowText(layout::statusRow);
    run.readUntilQuiet();
  }
  // A free cell takes the lesson.
  run.press(cellOf(1, 1, 2).column, cellOf(1, 1, 2).row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(cellOf(1, 1, 2).row, cellOf(1, 1, 2).column, 3) == "ITA"; }));

  // GEO has no teacher: marked as it always was, green also on Tuesday.
  choose(run, 4, "  Inserimento   ");
  EXPECT_TRUE(markedIn(run, cellOf(1, 1, 3), 10));
  EXPECT_TRUE(markedIn(run, cellOf(1, 2, 1), 10));
}

// Blocks where the terminal shows them, blanks on the colour where it does
// not, as the other marks; on eight colours, magenta and green themselves.
TEST(TeacherMarks, TheMagentaMarkShowsOnEachTerminalAsTheOthersDo) {
  const struct {
    const char* term;
    const char* locale;
    int magenta, green;
  } terminals[] = {
      {"xterm-256color", "C.UTF-8", 13, 10}, {"screen-256color", "C.UTF-8", 13, 10},
      {"xterm-256color", "C", 13, 10},       {"xterm", "C.UTF-8", 5, 2},
      {"linux", "C.UTF-8", 5, 2},
  };
  for (const auto& t : terminals) {
    SCOPED_TRACE(std::string(t.term) + " in " + t.locale);
    TerminalRun run({.term = t.term, .courseFile = schoolFile(teachersBlock), .locale = t.locale});
    ASSERT_TRUE(run.waitUntil([&] { return run.rowText(1).find("Corso Ore") != std::string::npos; })) << run.output();
    run.readUntilQuiet();
    choose(run, 1, "  Inserimento   ");
    EXPECT_TRUE(markedIn(run, cellOf(1, 1, 3), t.magenta)) << run.cell(cellOf(1, 1, 3).row, cellOf(1, 1, 3).column).background;
    EXPECT_TRUE(markedIn(run, cellOf(1, 2, 2), t.magenta));
    EXPECT_TRUE(markedIn(run, cellOf(1, 1, 2), t.green));
  }
}

TEST(TeacherMarks, ALessonPickedUpIsMarkedForItsTeachersAndItsOwnHourIsNoObstacle) {
  TerminalRun run({.courseFile = schoolFile(teachersBlock)});
  waitForFirstScreen(run);
  const CellPosition mat = cellOf(2, 1, 3);
  run.press(mat.column, mat.row);
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "  Spostamento   "; })) << run.rowText(layout::statusRow);
  run.readUntilQuiet();
  EXPECT_EQ(choiceWords(run), " MAT 2ª A · Rossi Maria");
  EXPECT_TRUE(markedIn(run, cellOf(2, 2, 3), 13));
  EXPECT_TRUE(markedIn(run, cellOf(2, 3, 4), 13));
  EXPECT_TRUE(markedIn(run, cellOf(2, 1, 4), 10));
  const int bells = run.bells();
  run.press(cellOf(2, 3, 4).column, cellOf(2, 3, 4).row);
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Rossi Maria: non disponibile mercoledì 4ª ora"); }))
      << run.rowText(layout::dialogueRow);
  EXPECT_EQ(run.bells(), bells + 1);
  // A press dismisses the reason and does its own work: the lesson moves.
  run.press(cellOf(2, 1, 4).column, cellOf(2, 1, 4).row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(cellOf(2, 1, 4).row, cellOf(2, 1, 4).column, 3) == "MAT"; }));
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "     Nullo      "; })) << run.rowText(layout::statusRow);
  EXPECT_EQ(run.text(mat.row, mat.column, 3), "   ");
}

TEST(TeacherMarks, TheStatusLineNamesTheChoiceAndItsTeachers) {
  TerminalRun run({.courseFile = schoolFile(teachersBlock)});
  waitForFirstScreen(run);
  const struct {
    int course;
    const char* words;
  } cases[] = {{1, " ITA 1ª A · Rossi Maria"}, {3, " ING 3ª A · Bianchi Luca"}, {4, " GEO 1ª A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    choose(run, c.course, "  Inserimento   ");
    EXPECT_EQ(choiceWords(run), c.words);
    EXPECT_EQ(run.cell(layout::statusRow, layout::statusWidth + 2).foreground, layout::choiceForeground);
    run.press(buttonColumn, layout::abandonButton.labelRow());
    ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "     Nullo      "; }));
    run.readUntilQuiet();
    // Nothing chosen, nothing named.
    EXPECT_EQ(choiceWords(run), "");
  }
}

// "Docenti di ITA 1ª A ? " with the names typed in; what a save writes after
// an answer, and after Ctrl-Z and Ctrl-Y.
TEST(TeacherMarks, DAsksForTheTeachersWithTodaysNamesAndEachAnswerIsAStep) {
  TerminalRun run({.courseFile = schoolFile(teachersBlock)});
  waitForFirstScreen(run);
  choose(run, 1, "  Inserimento   ");
  run.send("D");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Docenti di ITA 1ª A ? Rossi Maria "); }))
      << run.rowText(layout::dialogueRow);
  // The names are there to edit: the cursor after them.
  run.readUntilQuiet();
  EXPECT_EQ(run.cursorPosition(), std::make_pair(layout::dialogueRow, 34));
  run.send(", Neri Sofia\r");
  ASSERT_TRUE(run.waitUntil([&] { return choiceWords(run) == " ITA 1ª A · Rossi Maria, Neri Sofia"; }))
      << run.rowText(layout::dialogueRow);
  EXPECT_EQ(statusOf(run), "  Inserimento   ");
  run.readUntilQuiet();

  const std::string withNeri =
      "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n 3 \r\n"
      "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n"
      "\"Rossi Maria\",2,1,2,2,2,0,3,4\r\n\"Bianchi Luca\",1,3,0\r\n\"Neri Sofia\",1,1,0\r\n";
  // ING's only teacher taken away: Bianchi Luca teaches nothing and goes.
  choose(run, 3, "  Inserimento   ");
  run.send("d");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Docenti di ING 3ª A ? Bianchi Luca"); }))
      << run.rowText(layout::dialogueRow);
  run.send(std::string(12, '\x7f') + "\r");
  ASSERT_TRUE(run.waitUntil([&] { return choiceWords(run) == " ING 3ª A"; })) << run.rowText(layout::dialogueRow);
  const std::string withoutBianchi =
      "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n 2 \r\n"
      "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n"
      "\"Rossi Maria\",2,1,2,2,2,0,3,4\r\n\"Neri Sofia\",1,1,0\r\n";
  save(run, "entrambi.inp");
  EXPECT_EQ(saved(run, "entrambi.inp"), schoolFile(withoutBianchi));

  // Each answer a step of its own.
  run.send("\x1a");
  run.readUntilQuiet();
  save(run, "uno.inp");
  EXPECT_EQ(saved(run, "uno.inp"), schoolFile(withNeri));
  run.send("\x1a");
  run.readUntilQuiet();
  save(run, "nessuno.inp");
  EXPECT_EQ(saved(run, "nessuno.inp"), schoolFile(teachersBlock));
  const int bells = run.bells();
  run.send("\x1a");  // nothing more to take back
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == bells + 1; }));
  run.send("\x19");
  run.readUntilQuiet();
  save(run, "rifatto.inp");
  EXPECT_EQ(saved(run, "rifatto.inp"), schoolFile(withNeri));

  // A change of teachers is unsaved work as a lesson is.
  choose(run, 1, "  Inserimento   ");
  run.send("D");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Docenti di ITA 1ª A ? Rossi Maria, Neri Sofia"); }))
      << run.rowText(layout::dialogueRow);
  run.send(std::string(23, '\x7f') + "Rossi Maria\r");
  ASSERT_TRUE(run.waitUntil([&] { return choiceWords(run) == " ITA 1ª A · Rossi Maria"; }));
  run.readUntilQuiet();
  run.send("\033");
  answer(run, "Modifiche non salvate: uscire (s/n) ? ", "s");
  EXPECT_EQ(run.waitForExit(), 0);
}

TEST(TeacherMarks, EscOrTheSameNamesChangeNothingAndNothingChosenBeeps) {
  TerminalRun run({.courseFile = schoolFile(teachersBlock)});
  waitForFirstScreen(run);
  int bells = run.bells();
  run.send("D");  // nothing chosen
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == bells + 1; }));
  choose(run, 1, "  Inserimento   ");
  run.send("D");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Docenti di ITA 1ª A ? Rossi Maria"); }));
  run.send("\x7f\x7f\x7f\x7fXYZ\033");
  ASSERT_TRUE(run.waitUntil([&] { return choiceWords(run) == " ITA 1ª A · Rossi Maria"; }))
      << run.rowText(layout::dialogueRow);
  run.readUntilQuiet();
  run.send("D");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Docenti di ITA 1ª A ? Rossi Maria"); }));
  run.send("\r");
  ASSERT_TRUE(run.waitUntil([&] { return choiceWords(run) == " ITA 1ª A · Rossi Maria"; }));
  run.readUntilQuiet();
  // Neither was a step: Ctrl-Z has nothing to take back.
  bells = run.bells();
  run.send("\x1a");
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == bells + 1; }));
  save(run, "copia.inp");
  EXPECT_EQ(saved(run, "copia.inp"), schoolFile(teachersBlock));
}

TEST(TeacherMarks, ANameTooLongOrWithAQuoteOrAFullRowIsRefusedWithItsReason) {
  TerminalRun run({.courseFile = schoolFile(teachersBlock)});
  waitForFirstScreen(run);
  const struct {
    const char* typed;
    const char* reason;
    // One beep, the refusal's; past the row's end each character beeps too,
    // and the terminal's pacing may join beeps that come together.
    bool oneBeep;
  } cases[] = {
      {", Abcdefghij Klmnopqrst Uvwxyzabcd", "Nome troppo lungo (più di 30 caratteri): Abcdefghij Klmnopqrst Uvwxyzabcd", true},
      {", Ros\"si", "Nome non ammesso, contiene le virgolette: Ros\"si", true},
      // To column 80 and past it: the last name may be cut where the row ends.
      {", Galli Pietro, Verdi Anna, Bruno Carla, Russo Gian",
       "Riga piena: l'ultimo nome potrebbe essere tagliato, docenti non cambiati", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    choose(run, 4, "  Inserimento   ");
    run.send("D");
    ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Docenti di GEO 1ª A ? "); }));
    const int bells = run.bells();
    run.send(std::string("Neri Sofia") + c.typed + "\r");
    ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, c.reason); })) << run.rowText(layout::dialogueRow);
    if (c.oneBeep) {
      EXPECT_EQ(run.bells(), bells + 1);
    } else {
      EXPECT_GT(run.bells(), bells);
    }
    run.send("x");
    ASSERT_TRUE(run.waitUntil([&] { return choiceWords(run) == " GEO 1ª A"; })) << run.rowText(layout::dialogueRow);
    run.readUntilQuiet();
  }
  save(run, "copia.inp");
  EXPECT_EQ(saved(run, "copia.inp"), schoolFile(teachersBlock));
}

// Under a locale whose charset has no "è", "Ferrè Anna" cannot be typed in
// whole: an answer with names is refused rather than saved as "Ferr"; the
// names erased, the course is left without teachers.
TEST(TeacherMarks, NamesTheLocaleCannotTypeAreNeverCut) {
  const std::string ferre =
      "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n 2 \r\n"
      "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n"
      "\"Rossi Maria\",2,1,2,2,2,0,3,4\r\n\"Ferr\x8A Anna\",1,3,0\r\n";
  TerminalRun run({.courseFile = schoolFile(ferre), .locale = "C"});
  ASSERT_TRUE(run.waitUntil([&] { return run.rowText(1).find("Corso Ore") != std::string::npos; })) << run.output();
  run.readUntilQuiet();
  choose(run, 3, "  Inserimento   ");
  const auto asked = [&] {
    const std::string row = run.rowText(layout::dialogueRow);
    return row.starts_with("Docenti di ING 3") && row.find(" A ? Ferr ") != std::string::npos;
  };
  run.send("D");
  ASSERT_TRUE(run.waitUntil(asked)) << run.rowText(layout::dialogueRow);
  const int bells = run.bells();
  run.send("\r");
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, "Nomi che il terminale non sa scrivere o troppo lunghi"); }))
      << run.rowText(layout::dialogueRow);
  EXPECT_EQ(run.bells(), bells + 1);
  run.send("x");
  run.readUntilQuiet();
  run.send("D");
  ASSERT_TRUE(run.waitUntil(asked)) << run.rowText(layout::dialogueRow);
  run.send("\x7f\x7f\x7f\x7f\r");
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "  Inserimento   " && choiceWords(run).starts_with(" ING 3") &&
                                         choiceWords(run).find("Ferr") == std::string::npos; }))
      << run.rowText(layout::dialogueRow);
  save(run, "copia.inp");
  const std::string rossiAlone =
      "&&DOCENTI\r\nScuola, Anno Scolastico\r\n\"\",\"\"\r\nNumero Docenti\r\n 1 \r\n"
      "Nome, Num Corsi, Corsi, Num Indisp, Giorno, Ora\r\n"
      "\"Rossi Maria\",2,1,2,2,2,0,3,4\r\n";
  EXPECT_EQ(saved(run, "copia.inp"), schoolFile(rossiAlone));
}

// The help box names the key and the new mark.
TEST(TeacherMarks, TheHelpNamesDAndTheMagentaMark) {
  TerminalRun run({.courseFile = schoolFile(teachersBlock)});
  waitForFirstScreen(run);
  run.send("?");
  ASSERT_TRUE(run.waitUntil([&] { return run.screenShows("D: docenti"); })) << run.output();
  EXPECT_TRUE(run.screenShows("magenta: docente occupato"));
}

}  // namespace
}  // namespace orario::e2e
