// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_commands.h"
#include "app/file_notices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editing/editor_drawing.h"
#include "base/failure.h"
#include "editing_fixture.h"
#include "file_test_support.h"
#include "files/timetable_file.h"
#include "screen/layout.h"

namespace orario {
namespace {

namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::sharedYearsSchool;
using testing::textAt;
using testing::writeBytes;

// Where the two buttons are pressed.
constexpr int loadRow = layout::loadButton.labelRow();
constexpr int saveRow = layout::saveButton.labelRow();

const std::string oldFile = "vecchio contenuto, piu lungo di quanto serve, da non perdere\r\n" + std::string(3000, 'x');

// What the screen shows, for before-and-after comparisons. Row 25 columns
// 17 to 29 are blanked by every dialogue in the colours of the press, so
// there only the characters count.
std::vector<Cell> screenSnapshot(const TextScreen& screen) {
  const auto& cells = screen.buffer().cells;
  std::vector<Cell> shown(cells.begin(), cells.begin() + screen.rows() * screenColumns);
  const int row = layout::dialogueRow;
  for (int column = layout::statusColumn + layout::statusWidth; column <= layout::dialogueWidth; ++column) {
    shown[static_cast<std::size_t>((row - 1) * screenColumns + column - 1)].attribute = 0;
  }
  return shown;
}

// A screen as a fresh load draws it: the full screen in the colours the
// main loop leaves (15 on 0), then the status line of the pass.
std::vector<Cell> freshlyLoadedScreen(const TimetableModel& model) {
  testing::ConsoleFixture reference;
  reference.state.screen.setColour(15, 0);
  testing::installModel(reference.state, model);
  reference.state.edit.statusShown = true;
  drawEditor(reference.state.screen, reference.state.model, reference.state.edit);
  return screenSnapshot(reference.state.screen);
}

// One press on a button and the lines typed after it.
void pressFileButton(EditorFixture& editor, int row, const std::vector<std::string>& lines) {
  editor.console.queuePress(testing::menuColumn, row);
  for (const std::string& line : lines) editor.console.queueLine(line);
  runPass(editor.state);
}

// The name typed at "File ? " and, after a save, the answer to the exit question.
void pressFileButton(EditorFixture& editor, int row, const std::string& name,
                     const std::optional<std::string>& answer = std::nullopt) {
  std::vector<std::string> lines = {name};
  if (answer) lines.push_back(*answer);
  pressFileButton(editor, row, lines);
}

// "Leggi File" over unsaved changes: yes to giving them up, then the name.
const std::string giveUpChanges = "s";

// A pass with a key that does nothing of its own: a notice on row 25 goes.
void typeIdleKey(EditorFixture& editor) {
  editor.console.queueKey("x");
  runPass(editor.state);
}

// How a command that must fail went, in words: "beeps 2: " and what row 25
// says then, when nothing else changed (row 25 too, once the next key has
// taken the notice away) and the program runs on. No answer is scripted
// after the name: an exit question would wait for a key the script never types.
std::string outcomeOfFailing(EditorFixture& editor, int row, const std::vector<std::string>& lines) {
  const std::vector<Cell> screen = screenSnapshot(editor.state.screen);
  const TimetableModel model = editor.state.model;
  const EditMode mode = editor.state.edit.mode;
  const int beeps = editor.console.beeps();
  try {
    pressFileButton(editor, row, lines);
  } catch (const ProgramEnd&) {
    return "the program ended";
  } catch (const std::logic_error&) {
    return "the exit question was asked";
  }
  std::string outcome = "beeps " + std::to_string(editor.console.beeps() - beeps) + ": " + testing::shownText(editor.state.screen, layout::noticeRow);
  if (!editor.console.scriptDone()) outcome += ", lines left unread";
  typeIdleKey(editor);
  if (screenSnapshot(editor.state.screen) != screen) outcome += ", screen changed";
  if (!(editor.state.model == model)) outcome += ", timetable changed";
  if (editor.state.edit.mode != mode) outcome += ", mode changed";
  return outcome;
}

std::string outcomeOfFailing(EditorFixture& editor, int row, const std::string& name) {
  return outcomeOfFailing(editor, row, std::vector<std::string>{name});
}

// The school with MAT placed on Monday's first hour of year 1, and ITA
// selected: the mode is Insert and the marks of year 1 are on the screen.
void placeAndSelect(EditorFixture& editor) {
  editor.pressCourse(2);
  editor.pressCell(1, 1, 1);
  editor.pressCourse(1);
  ASSERT_EQ(editor.state.edit.mode, EditMode::Insert);
}

// A timetable of another school, lessons placed, its file in the current
// directory under `name`.
TimetableModel otherSchool(int years, int hours) {
  TimetableModel model = testing::makeModel(years, hours, {{"LAT", 1, 0, 3, 12}, {"FIS", 2, 1, 2, 10}});
  placeLesson(model, 1, Slot{1, 2, 1});
  placeLesson(model, 2, Slot{2, 6, 3});
  return model;
}

TEST(FileCommands, SaveWritesTheTimetableOverTheWholeOldFileThenAsksAboutLeaving) {
  struct Case {
    const char* answer;
    bool ends;
  };
  for (const Case c : {Case{"s", true}, Case{"S", true}, Case{"n", false}, Case{"si", false}, Case{" s", false},
                       Case{"s ", false}, Case{"", false}}) {
    SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
    ScratchDirectory dir;
    writeBytes("orario.dat", oldFile);
    EditorFixture editor(sharedYearsSchool());
    placeAndSelect(editor);
    const std::vector<Cell> before = screenSnapshot(editor.state.screen);

    std::optional<int> status;
    try {
      // Yes to replacing a file this run never read, then the answer.
      pressFileButton(editor, saveRow, {"orario.dat", "s", c.answer});
    } catch (const ProgramEnd& end) {
      status = end.status;
    }

    EXPECT_EQ(readBytes("orario.dat"), formatTimetable(editor.state.model));
    EXPECT_EQ(editor.console.beeps(), 0);
    EXPECT_TRUE(editor.console.scriptDone()) << "the answer was not read";
    if (c.ends) {
      EXPECT_EQ(status, 0);
      for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
          ASSERT_EQ(editor.state.screen.readChar(row, column), ' ');
          ASSERT_EQ(editor.state.screen.readAttribute(row, column), 0x07);
        }
      }
    } else {
      EXPECT_FALSE(status.has_value());
      EXPECT_EQ(editor.state.edit.mode, EditMode::Insert);
      EXPECT_EQ(textAt(editor.state.screen, 25, 1, 29), "  Inserimento    ITA 1\xA6 A    ");
      EXPECT_EQ(screenSnapshot(editor.state.screen), before);
    }
  }
}

// A file this run did not read or write last is another timetable: only a
// whole "s" or "S" replaces it; any other answer gives the save up, without
// a beep and with the screen as it was.
TEST(FileCommands, SaveOntoAnotherFileAsksBeforeReplacingIt) {
  struct Case {
    const char* answer;
    bool replaces;
  };
  for (const Case c : {Case{"s", true}, Case{"S", true}, Case{"n", false}, Case{"", false}, Case{"si", false},
                       Case{" s", false}}) {
    SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
    ScratchDirectory dir;
    writeBytes("CORSI.INP", formatTimetable(sharedYearsSchool()));
    writeBytes("altro.INP", oldFile);
    EditorFixture editor(sharedYearsSchool());
    pressFileButton(editor, loadRow, "CORSI.INP");
    placeAndSelect(editor);
    const std::vector<Cell> before = screenSnapshot(editor.state.screen);

    std::vector<std::string> lines = {"altro.INP", c.answer};
    if (c.replaces) lines.push_back("n");  // to the exit question
    pressFileButton(editor, saveRow, lines);

    EXPECT_TRUE(editor.console.scriptDone()) << "an answer was not read";
    EXPECT_EQ(editor.console.beeps(), 0);
    EXPECT_EQ(readBytes("altro.INP"), c.replaces ? formatTimetable(editor.state.model) : oldFile);
    EXPECT_EQ(readBytes("CORSI.INP"), formatTimetable(sharedYearsSchool()));
    EXPECT_EQ(screenSnapshot(editor.state.screen), before);
    EXPECT_EQ(editor.state.edit.mode, EditMode::Insert);
  }
}

// The file in hand is asked about under none of its names; a file saved
// after a yes is the one in hand from then on, and the file read before is
// then another.
TEST(FileCommands, SaveOntoTheFileInHandAsksNothingUnderAnyOfItsNames) {
  ScratchDirectory dir;
  writeBytes("CORSI.INP", formatTimetable(sharedYearsSchool()));
  fs::create_hard_link("CORSI.INP", "legame.INP");
  fs::create_symlink("CORSI.INP", "simbolico.INP");
  fs::create_directory("sotto");
  writeBytes("altro.INP", oldFile);
  EditorFixture editor(sharedYearsSchool());
  pressFileButton(editor, loadRow, "CORSI.INP");
  placeAndSelect(editor);
  const std::string cwd = fs::current_path().string();
  for (const std::string& name : std::vector<std::string>{"CORSI.INP", "./CORSI.INP", "sotto/../CORSI.INP", cwd + "/CORSI.INP",
                                                          "legame.INP", "simbolico.INP"}) {
    pressFileButton(editor, saveRow, {name, "n"});
    EXPECT_TRUE(editor.console.scriptDone()) << name << ": the exit question was not the one asked";
    EXPECT_EQ(readBytes("CORSI.INP"), formatTimetable(editor.state.model)) << name;
  }
  pressFileButton(editor, saveRow, {"altro.INP", "s", "n"});
  EXPECT_EQ(readBytes("altro.INP"), formatTimetable(editor.state.model));
  pressFileButton(editor, saveRow, std::vector<std::string>{"altro.INP", "n"});
  EXPECT_TRUE(editor.console.scriptDone()) << "asked about the file saved last";
  const std::string saved = readBytes("CORSI.INP");
  editor.pressCell(1, 2, 2);
  pressFileButton(editor, saveRow, std::vector<std::string>{"CORSI.INP", "n"});
  EXPECT_TRUE(editor.console.scriptDone());
  EXPECT_EQ(readBytes("CORSI.INP"), saved) << "the file read before was replaced without a question";
  EXPECT_EQ(editor.console.beeps(), 0);
}

TEST(FileCommands, SaveWhileALessonIsPickedUpWritesItAtItsOldCellAndStaysInMove) {
  ScratchDirectory dir;
  EditorFixture editor(sharedYearsSchool());
  editor.pressCourse(2);
  editor.pressCell(1, 1, 1);
  editor.pressCell(1, 1, 1);  // picked up
  ASSERT_EQ(editor.state.edit.mode, EditMode::Move);
  const std::vector<Cell> before = screenSnapshot(editor.state.screen);

  pressFileButton(editor, saveRow, "spostamento.dat", "n");

  EXPECT_EQ(editor.state.edit.mode, EditMode::Move);
  EXPECT_EQ(screenSnapshot(editor.state.screen), before);  // the marks and the blinking name too
  const TimetableModel saved = loadTimetableFile("spostamento.dat");
  EXPECT_EQ(courseAt(saved, Slot{1, 1, 1}, Section::A), 2);
  EXPECT_EQ(saved, editor.state.model);
  // The lesson can still be dropped elsewhere after the save.
  editor.pressCell(1, 3, 2);
  EXPECT_EQ(editor.lesson(Section::A, 1, 3, 2), 2);
  EXPECT_EQ(editor.lesson(Section::A, 1, 1, 1), 0);
}

TEST(FileCommands, SaveRefusedAtTheOpenBeepsTwiceAndChangesNothing) {
  ScratchDirectory dir;
  fs::create_directory("cartella");
  EditorFixture editor(sharedYearsSchool());
  placeAndSelect(editor);
  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case c : {Case{"", "nessun nome"}, Case{"cartella", "è una cartella"},
                       Case{"manca/orario.dat", "cartella non trovata"}, Case{"cartella/", "è una cartella"}}) {
    EXPECT_EQ(outcomeOfFailing(editor, saveRow, c.name), "beeps 2: Salvataggio non riuscito: " + std::string(c.says))
        << '"' << c.name << '"';
  }
  EXPECT_EQ(testing::directoryListing(), "cartella\n");
  EXPECT_TRUE(fs::is_empty("cartella"));
}

// The saves that fail after the open, each for a real reason: the old file
// stays byte for byte, no partial file is left, and the user goes on working.
TEST(FileCommands, SaveThatFailsOnAFullDeviceKeepsEverything) {
  ScratchDirectory dir;
  fs::create_symlink("/dev/full", "pieno.dat");
  EditorFixture editor(sharedYearsSchool());
  placeAndSelect(editor);
  // A device is no file a timetable is saved in: refused before the write.
  EXPECT_EQ(outcomeOfFailing(editor, saveRow, "pieno.dat"), "beeps 2: Salvataggio non riuscito: non è un file normale");
  EXPECT_TRUE(fs::is_symlink("pieno.dat"));
  EXPECT_EQ(testing::directoryListing(), "pieno.dat\n");
}

TEST(FileCommands, SaveThatPassesTheFileSizeLimitKeepsTheOldFile) {
  ScratchDirectory dir;
  writeBytes("orario.dat", oldFile);
  EditorFixture editor(sharedYearsSchool());
  placeAndSelect(editor);
  constexpr rlim_t limit = 512;
  ASSERT_GT(formatTimetable(editor.state.model).size(), limit);
  const std::string outcome =
      testing::runWithFileSizeLimit(limit, [&] { return outcomeOfFailing(editor, saveRow, std::vector<std::string>{"orario.dat", "s"}); });
  EXPECT_EQ(outcome, "beeps 2: Salvataggio non riuscito: file troppo grande");
  EXPECT_TRUE(readBytes("orario.dat") == oldFile) << "the old file changed";
  EXPECT_EQ(testing::directoryListing(), "orario.dat\n");
}

TEST(FileCommands, SaveTheUserMayNotWriteKeepsTheOldFile) {
  ScratchDirectory dir;
  writeBytes("sola-lettura.dat", oldFile);
  chmod("sola-lettura.dat", 0444);
  fs::create_directory("chiusa");
  chmod("chiusa", 0555);
  EditorFixture editor(sharedYearsSchool());
  placeAndSelect(editor);
  // The file that is there is replaced only after a yes.
  for (const std::vector<std::string>& lines : {std::vector<std::string>{"sola-lettura.dat", "s"}, {"chiusa/nuovo.dat"}}) {
    const std::string outcome =
        testing::runUnprivileged([&] { return outcomeOfFailing(editor, saveRow, lines); });
    if (outcome == testing::cannotDropPrivileges) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(outcome, "beeps 2: Salvataggio non riuscito: permesso negato") << lines.front();
  }
  EXPECT_TRUE(readBytes("sola-lettura.dat") == oldFile) << "the old file changed";
  EXPECT_EQ(testing::directoryListing("chiusa"), "");
}

TEST(FileCommands, LoadReplacesTheTimetableRedrawsTheScreenAndEndsInIdle) {
  struct Case {
    EditMode from;
    int years, hours;
    int rows;
  };
  for (const Case c : {Case{EditMode::Insert, 3, 4, 25}, Case{EditMode::Move, 3, 4, 25},
                       Case{EditMode::Insert, 5, 6, 50}}) {
    SCOPED_TRACE(std::to_string(c.years) + " years of " + std::to_string(c.hours) + " hours");
    ScratchDirectory dir;
    const TimetableModel other = otherSchool(c.years, c.hours);
    writeBytes("altro.dat", formatTimetable(other));
    EditorFixture editor(sharedYearsSchool());
    placeAndSelect(editor);
    if (c.from == EditMode::Move) {
      editor.pressAbandon();
      editor.pressCell(1, 1, 1);
    }
    ASSERT_EQ(editor.state.edit.mode, c.from);

    pressFileButton(editor, loadRow, {giveUpChanges, "altro.dat"});

    EXPECT_EQ(editor.console.beeps(), 0);
    EXPECT_EQ(editor.state.edit.mode, EditMode::Idle);
    EXPECT_EQ(editor.state.model, other);
    EXPECT_EQ(gridLastRow(editor.state.model), gridLastRow(other));
    EXPECT_EQ(editor.state.screen.rows(), c.rows);
    EXPECT_EQ(screenSnapshot(editor.state.screen), freshlyLoadedScreen(other));
    EXPECT_EQ(textAt(editor.state.screen, 25, 1, 16), "     Nullo      ");
    // A press now works on the loaded timetable: LAT is course 1 in year 1.
    editor.pressCourse(1);
    EXPECT_EQ(editor.state.edit.mode, EditMode::Insert);
    EXPECT_EQ(editor.state.edit.selectedCourse, 1);
  }
}

TEST(FileCommands, LoadGoesBackFrom50To25Rows) {
  ScratchDirectory dir;
  const TimetableModel small = otherSchool(2, 3);
  writeBytes("piccolo.dat", formatTimetable(small));
  EditorFixture editor(otherSchool(5, 6));
  ASSERT_EQ(editor.state.screen.rows(), 50);
  pressFileButton(editor, loadRow, "piccolo.dat");
  EXPECT_EQ(editor.state.screen.rows(), 25);
  EXPECT_EQ(editor.state.model, small);
  EXPECT_EQ(screenSnapshot(editor.state.screen), freshlyLoadedScreen(small));
}

// Row 25 names the file that could not be read, its control bytes blanked
// as a dump of the screen blanks them; a name too long for the row gives
// up its beginning so that the reason stays.
TEST(FileCommands, ARefusedReadNamesItsFileOnRow25) {
  const std::string longName = "/home/segreteria/orari/anno scolastico 2026-2027/sezioni A e B/definitivo.INP";
  const struct {
    ReadError error;
    std::string says;
  } cases[] = {
      {{ReadProblem::NotFound, "PROVA.INP", 0, ""}, "Lettura non riuscita: PROVA.INP: file non trovato"},
      {{ReadProblem::EndOfData, "perché.INP", 12, "x"}, "Lettura non riuscita: perché.INP, riga 12: fine del file inattesa"},
      {{ReadProblem::NotFound, "\x1b]0;x\a.INP", 0, ""}, "Lettura non riuscita:  ]0;x .INP: file non trovato"},
      {{ReadProblem::NotFound, "a\xc2\x9b" "2Jb", 0, ""}, "Lettura non riuscita: a 2Jb: file non trovato"},
      {{ReadProblem::PermissionDenied, longName, 0, ""},
       "Lettura non riuscita: ...2026-2027/sezioni A e B/definitivo.INP: permesso negato"},
      {{ReadProblem::PermissionDenied, "/èèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèè/x.INP", 0, ""},
       "Lettura non riuscita: ...èèèèèèèèèèèèèèèèèèèèèèèèèèèèèèèè/x.INP: permesso negato"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readFailureNotice(c.error), c.says);
  }
}

// A load that fails for any reason keeps the timetable being edited, its
// screen and its mode: nothing of a bad file is taken in.
TEST(FileCommands, LoadThatFailsKeepsTheTimetableTheScreenAndTheMode) {
  ScratchDirectory dir;
  const std::string good = formatTimetable(otherSchool(3, 4));
  const std::string half = good.substr(0, good.size() / 2);
  writeBytes("troncato.dat", half);
  // The file ends on the line after its last line break.
  const std::string endLine = std::to_string(std::count(half.begin(), half.end(), '\n') + 1);
  writeBytes("troppo-grande.dat", formatTimetable(testing::makeModel(6, 7, {{"ITA", 1, 0, 1, 14}})));
  writeBytes("fuori-scala.dat", "Num Anni, Num; Ore; \r\n3,99999\r\n");
  writeBytes("vuoto.dat", "");
  // Sizes that give no grid: a text file read as numbers, a typed file of no year.
  writeBytes("testo.txt", "Caro collega,\r\nti mando l'orario\r\ndella prima.\r\nA domani,\r\nCiao\r\nLuisa\r\n");
  writeBytes("senza-anni.dat", "Num Anni, Num; Ore; \r\n0,5\r\nNumero Corsi\r\n 0 \r\nDen\r\n\r\n");
  fs::create_directory("cartella");
  mkfifo("tubo", 0644);  // nobody writes to it: the load must not wait
  writeBytes("enorme.dat", formatTimetable(otherSchool(3, 4)));
  ASSERT_EQ(truncate("enorme.dat", off_t{3} << 30), 0);  // a good timetable, then 3 GiB of holes
  EditorFixture editor(sharedYearsSchool());
  placeAndSelect(editor);
  const std::string failed = "Lettura non riuscita: ";
  struct Case {
    const char* name;
    std::string says;
  };
  const Case cases[] = {
      {"", failed + "nessun nome"},
      {"manca.dat", failed + "manca.dat: file non trovato"},
      {"cartella", failed + "cartella: è una cartella"},
      {"troncato.dat", failed + "troncato.dat, riga " + endLine + ": fine del file inattesa"},
      // Six years of nine rows: the grids would end on row 55.
      {"troppo-grande.dat", "Orario NON Gestibile: servono 55 righe, al massimo 50"},
      {"fuori-scala.dat", failed + "fuori-scala.dat, riga 2: numero fuori dai limiti"},
      {"vuoto.dat", failed + "vuoto.dat, riga 1: fine del file inattesa"},
      {"tubo", failed + "tubo: non è un file normale"},
      {"/dev/zero", failed + "/dev/zero: non è un file normale"},
      {"enorme.dat", failed + "enorme.dat: file troppo grande"},
      {"testo.txt", failed + "testo.txt non contiene un orario (anni 0, ore 0)"},
      {"senza-anni.dat", failed + "senza-anni.dat non contiene un orario (anni 0, ore 5)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outcomeOfFailing(editor, loadRow, {giveUpChanges, c.name}), "beeps 2: " + c.says) << '"' << c.name << '"';
  }
  // Still working: the selected course is placed where its mark is.
  editor.pressCell(1, 2, 2);
  EXPECT_EQ(editor.lesson(Section::A, 1, 2, 2), 1);
}

// Course 24 stands on row 25, under the dialogue: every dialogue that ends
// without a new screen draws its row again, blinking while it is selected.
TEST(FileCommands, ACourseOnRow25IsDrawnAgainAfterTheDialogue) {
  struct Case {
    const char* name;
    int courses;  // 24 fit 25 rows, 30 need 50
    bool selected;
    int row;
    const char* fileName;
    std::optional<std::string> answer;
  };
  const Case cases[] = {
      {"Leggi File fails", 24, false, loadRow, "manca.dat", std::nullopt},
      {"Leggi File fails, course 24 selected", 24, true, loadRow, "manca.dat", std::nullopt},
      {"Salva File fails", 24, false, saveRow, "", std::nullopt},
      {"Salva File, then no", 24, false, saveRow, "orario.dat", "n"},
      {"Salva File, then no, course 24 selected", 24, true, saveRow, "orario.dat", "n"},
      {"Salva File, then no, on 50 rows", 30, false, saveRow, "orario.dat", "n"},
      {"Leggi File fails on 50 rows, course 24 selected", 30, true, loadRow, "manca.dat", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    std::vector<Course> courses(std::size_t(c.courses), Course{"X", 2, 0, 1, 7});
    courses[23] = Course{"ULT", 1, 0, 7, 13};
    EditorFixture editor(testing::makeModel(3, 5, courses));
    ASSERT_EQ(editor.state.screen.rows(), c.courses > 24 ? 50 : 25);
    if (c.selected) editor.pressCourse(24);
    pressFileButton(editor, c.row, c.fileName, c.answer);
    EXPECT_EQ(editor.console.beeps(), c.answer ? 0 : 2);
    EXPECT_TRUE(editor.console.scriptDone());
    // A failure's notice stands over the row until the next key.
    EXPECT_EQ(testing::shownText(editor.state.screen, layout::noticeRow).find("non riuscit") != std::string::npos, !c.answer);
    typeIdleKey(editor);
    EXPECT_EQ(textAt(editor.state.screen, 25, 19, 11), " ULT   7   ");
    EXPECT_EQ(editor.state.screen.readAttribute(25, 20), c.selected ? 0x8D : 13);
    EXPECT_EQ(editor.state.screen.readAttribute(25, 26), 15);
    EXPECT_EQ(editor.state.edit.mode, c.selected ? EditMode::Insert : EditMode::Idle);
  }
}

// Esc at "File ? " gives the command up as an empty name does, but without
// the beeps: nothing read, nothing written, and course 24 under the
// dialogue drawn again, still selected.
TEST(FileCommands, EscAtTheFilePromptGivesUpAsAnEmptyNameDoesWithoutTheBeeps) {
  ScratchDirectory dir;
  const std::string other = formatTimetable(otherSchool(3, 4));
  writeBytes("altro.dat", other);
  std::vector<Course> courses(24, Course{"X", 2, 0, 1, 7});
  courses[23] = Course{"ULT", 1, 0, 7, 13};
  EditorFixture escaped(testing::makeModel(3, 5, courses));
  EditorFixture empty(testing::makeModel(3, 5, courses));
  for (EditorFixture* editor : {&escaped, &empty}) editor->pressCourse(24);
  for (const int row : {loadRow, saveRow}) {
    SCOPED_TRACE(row == loadRow ? "Leggi File" : "Salva File");
    const int beeps = escaped.console.beeps();
    escaped.console.queuePress(testing::menuColumn, row);
    for (const char c : std::string("altro.dat")) escaped.console.queueKey(std::string(1, c));
    escaped.console.queueKey("\x1b");
    runPass(escaped.state);
    pressFileButton(empty, row, "");
    typeIdleKey(empty);  // its notice goes
    EXPECT_TRUE(escaped.console.scriptDone());
    EXPECT_EQ(escaped.console.beeps(), beeps);
    EXPECT_TRUE(screenSnapshot(escaped.state.screen) == screenSnapshot(empty.state.screen));
    EXPECT_TRUE(escaped.state.model == empty.state.model);
    EXPECT_EQ(escaped.state.edit.mode, EditMode::Insert);
    EXPECT_EQ(textAt(escaped.state.screen, 25, 1, 29), "  Inserimento   " "   ULT   7   ");
    EXPECT_EQ(escaped.state.screen.readAttribute(25, 20), 0x8D);
  }
  EXPECT_EQ(empty.console.beeps(), 4);
  EXPECT_EQ(readBytes("altro.dat"), other);
  EXPECT_EQ(testing::directoryListing(), "altro.dat\n");
}

TEST(FileCommands, ALongNameRunsPastColumn29AndItsTailStays) {
  ScratchDirectory dir;
  EditorFixture editor(sharedYearsSchool());
  const std::string name = "un-nome-molto-lungo-di-file.dat";  // 31 characters
  pressFileButton(editor, saveRow, name, "n");
  EXPECT_EQ(readBytes(name), formatTimetable(editor.state.model));
  EXPECT_EQ(textAt(editor.state.screen, 25, 1, 38), "     Nullo      " + std::string(13, ' ') + "-file.dat");
}

// What a long name leaves on row 25 past the dialogue's 29 columns stays
// there, in the colours it was typed in, through notices and other
// dialogues that do not reach as far; a load writes the row anew.
TEST(FileDialogue, ALongNamesTailStaysOnRow25UntilSomethingWritesOverIt) {
  EditorFixture f(sharedYearsSchool());
  const TextScreen& screen = f.state.screen;
  const std::string name = "cartella-che-non-esiste/" + std::string(24, 'n');  // 48 characters
  const std::string tail = ("File ? " + name).substr(layout::dialogueWidth);
  const auto tailShown = [&] {
    return textAt(screen, 25, layout::dialogueWidth + 1, static_cast<int>(tail.size())) == tail &&
           screen.readAttribute(25, layout::dialogueWidth + 1) == Attribute::make(colour::white, colour::black);
  };
  pressFileButton(f, loadRow, name);
  EXPECT_FALSE(tailShown()) << "the notice of the failed load covers it";
  typeIdleKey(f);
  EXPECT_TRUE(tailShown());
  EXPECT_EQ(textAt(screen, 25, 17, layout::dialogueWidth - 16), std::string(layout::dialogueWidth - 16, ' '));

  pressFileButton(f, loadRow, "x");
  typeIdleKey(f);
  EXPECT_TRUE(tailShown()) << "a short name blanks only the dialogue's columns";

  fs::path file = fs::temp_directory_path() / ("orario-coda-" + std::to_string(::getpid()) + ".INP");
  writeTimetableFile(f.state.model, file.string());
  pressFileButton(f, loadRow, file.string());
  fs::remove(file);
  EXPECT_EQ(textAt(screen, 25, 17, 64), std::string(64, ' ')) << "a load clears the screen, row 25 too";
}

}  // namespace
}  // namespace orario
