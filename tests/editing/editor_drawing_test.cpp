// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editor_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/dialogue_row.h"
#include "editing/notice.h"
#include "editing_fixture.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::sharedYearsSchool;

// Every cell of the screen written over with something no drawing writes.
void scribble(TextScreen& screen) {
  // The colours are set before the text goes out, so a cell that the redraw skips betrays itself
  // by its attribute as well as by its letter.
  screen.setColour(colour::lightMagenta, colour::red);
  for (int row = 1; row <= screen.rows(); ++row) {
    // Placing the cursor anew for each row keeps the fill independent of where a write that ends
    // in the last column leaves it.
    screen.moveCursor(row, 1);
    screen.writeText(std::string(screenColumns, 'x'));
  }
}

// Each case is reached through presses on a fresh fixture; its screen is saved, written over and
// drawn again from the model and the edit state. Equal cells mean that drawEditor relies on
// nothing it finds on the screen.
TEST(EditorDrawing, DrawsTheSameScreenOverAnythingRow25Included) {
  struct Case {
    const char* what;
    void (*reach)(EditorFixture&);
  };
  const Case cases[] = {
      {"idle, before any press", [](EditorFixture&) {}},
      {"inserting", [](EditorFixture& f) { f.pressCourse(6); }},
      {"moving", [](EditorFixture& f) {
         // Course 1 starts an insertion, the first press on the cell places its lesson, and the
         // second press there picks that lesson up.
         f.pressCourse(1);
         f.pressCell(1, 2, 3);
         f.pressCell(1, 2, 3);
       }},
  };
  for (const Case& c : cases) {
    EditorFixture f(sharedYearsSchool());
    c.reach(f);
    // This has to be a copy: a reference would follow the buffer through the scribbling and the
    // redraw, and the comparison would always hold.
    const ScreenBuffer drawn = f.state.screen.buffer();
    scribble(f.state.screen);
    drawEditor(f.state.screen, f.state.model, f.state.edit);
    // Row 25 too: what the dialogues leave there is kept in the edit state,
    // not on the screen.
    for (int row = 1; row <= f.state.screen.rows(); ++row) {
      for (int column = 1; column <= screenColumns; ++column) {
        ASSERT_EQ(f.state.screen.buffer().at(row, column), drawn.at(row, column))
            << c.what << ": row " << row << ", column " << column;
      }
    }
  }
}

TEST(EditorDrawing, LeavesTheCursorAndColoursAFreshScreenLeaves) {
  EditorFixture f(sharedYearsSchool());
  // Colours other than white on black go in first, so the checks below can pass only if drawEditor
  // sets its own on the way out.
  f.state.screen.setColour(colour::yellow, colour::blue);
  drawEditor(f.state.screen, f.state.model, f.state.edit);
  EXPECT_EQ(f.statusText(), std::string(16, ' ')) << "no status line before the first press";
  EXPECT_EQ(f.state.screen.cursorRow(), 23);
  EXPECT_EQ(f.state.screen.cursorColumn(), 1);
  EXPECT_EQ(f.state.screen.foreground(), colour::white);
  EXPECT_EQ(f.state.screen.background(), colour::black);

  // The edit state is written directly, with no press, so the status text, the blinking name and
  // the marks can only come from these fields. Course 2 stands on row 3, since course n is listed
  // on row n + 1.
  f.state.edit.statusShown = true;
  f.state.edit.mode = EditMode::Insert;
  f.state.edit.selectedCourse = 2;
  drawEditor(f.state.screen, f.state.model, f.state.edit);
  EXPECT_EQ(f.statusText(), "  Inserimento   ");
  EXPECT_EQ(f.state.screen.readAttribute(3, 20), 0x80 | colour::lightCyan) << "the chosen course blinks";
  EXPECT_EQ(f.cellText(Section::A, 1, 1, 1), testing::greenMark);
  EXPECT_EQ(f.state.screen.cursorRow(), 25);
  // The status text fills columns 1 to 16, and the cursor stays right behind it.
  EXPECT_EQ(f.state.screen.cursorColumn(), 17);
  EXPECT_EQ(f.state.screen.foreground(), colour::white);
  EXPECT_EQ(f.state.screen.background(), colour::black);
}

// --- The help box and the notice on row 25 ---------------------------------

// The cells of rows first to last, for before-and-after comparisons.
std::vector<Cell> rowsOf(const ScreenBuffer& buffer, int first, int last) {
  // Cells lie row after row, screenColumns to a row, and rows count from 1: rows 26 to 50 are the
  // cells from 25 * 80 up to, not including, 50 * 80. The buffer must hold all the rows asked for.
  const auto& cells = buffer.cells;
  return {cells.begin() + (first - 1) * screenColumns, cells.begin() + last * screenColumns};
}

// Works on strings because a box-drawing character takes several bytes in UTF-8 and does not fit
// the fill character of std::string.
std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// What a row shows from a column on, as UTF-8.
std::string shownFrom(const TextScreen& screen, int row, int column, int length) {
  // The length counts screen columns, not bytes of the result. Each code page 437 byte is
  // converted on its own, and the cast keeps codes from 128 up from reaching the conversion as
  // negative numbers.
  std::string text;
  for (int c = column; c < column + length; ++c) {
    appendUtf8(text, unicodeFromCp437(static_cast<std::uint8_t>(screen.readChar(row, c))));
  }
  return text;
}

TEST(HelpBox, StandsOverTheGridsOnRows2To23OfA25AndA50RowScreenAndGoesWithoutATrace) {
  struct Case {
    const char* what;
    TimetableModel model;
  };
  const Case cases[] = {
      {"25 rows", sharedYearsSchool()},
      // Five years of six hours: the grids reach row 41.
      {"50 rows", testing::makeModel(5, 6, {{"ITA", 1, 0, 4, 14}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture f(c.model);
    f.pressCourse(1);  // marks and a blinking name under the box
    TextScreen& screen = f.state.screen;
    const ScreenBuffer before = screen.buffer();
    f.state.edit.helpShown = true;
    drawEditor(screen, f.state.model, f.state.edit);

    // The widths add up to the box: 1 + 21 + 7 + 22 + 1 = 52 columns, from 29 to 80.
    EXPECT_EQ(shownFrom(screen, 2, 29, 52), "╔" + repeated("═", 21) + " Aiuto " + repeated("═", 22) + "╗");
    EXPECT_EQ(shownFrom(screen, 3, 29, 37), "║ Un clic (tasto sinistro del mouse):");
    EXPECT_EQ(shownFrom(screen, 23, 29, 1), "╚");
    EXPECT_EQ(shownFrom(screen, 23, 80, 1), "╝");
    for (int row = 3; row <= 22; ++row) {
      EXPECT_EQ(shownFrom(screen, row, 29, 1), "║") << row;
      EXPECT_EQ(shownFrom(screen, row, 80, 1), "║") << row;
      EXPECT_EQ(Attribute::background(static_cast<std::uint8_t>(screen.readAttribute(row, 50))), colour::blue);
    }
    // Columns 31 to 78 of the inner rows, joined with line breaks: a phrase is found only if it
    // stands whole on one row.
    std::string help;
    for (int row = 3; row <= 22; ++row) help += shownFrom(screen, row, 31, 48) + "\n";
    for (const char* says : {"Leggi File", "Salva File", "Cancella", "Rinuncia", "segno verde", "segno rosso",
                             "lampeggia", "Esc", "P: salva lo schermo", "Ctrl-Z", "Ctrl-Y", "F1 o ?", "V: settimana",
                             "frecce", "Pag Su", "Invio o spazio", "può", "Giù", "D: docenti", "magenta"}) {
      EXPECT_NE(help.find(says), std::string::npos) << says << " in\n" << help;
    }
    // The course list, the menu, row 1 and the rows below the box are as they were.
    for (int row = 1; row <= screen.rows(); ++row) {
      for (int column = 1; column <= screenColumns; ++column) {
        if (row >= 2 && row <= 23 && column >= 29) continue;
        ASSERT_EQ(screen.buffer().at(row, column), before.at(row, column)) << "row " << row << ", column " << column;
      }
    }

    // Clearing the flag and drawing again is all it takes to close the box; nothing has to be
    // saved from under it.
    f.state.edit.helpShown = false;
    drawEditor(screen, f.state.model, f.state.edit);
    EXPECT_TRUE(screen.buffer().cells == before.cells);
  }
}

TEST(Notice, TakesRow25InItsColoursAndGoesLeavingTheRowAsItWas) {
  struct Case {
    const char* what;
    TimetableModel model;
    bool failure;
    int attribute;
  };
  std::vector<Course> courses(24, Course{"X", 2, 0, 1, 7});
  // Index 23 is course 24, which is listed on row 25. The notice therefore covers a course's row
  // in this case, and that row has to come back too.
  courses[23] = Course{"ULT", 1, 0, 7, 13};  // on row 25
  const Case cases[] = {
      {"a failure, 24 courses", testing::makeModel(3, 5, courses), true, 0x4F},
      {"where a dump went, on 50 rows", testing::makeModel(5, 6, {{"ITA", 1, 0, 4, 14}}), false, 0x1E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture f(c.model);
    f.pressCourse(1);
    TextScreen& screen = f.state.screen;
    // What a dialogue left on row 25, where the editor's parts leave it
    // (on 25 rows) or draw over it (on 50).
    leaveDialogue(f.state.edit, std::string(69, ' ') + "resto", Attribute::make(colour::lightMagenta, colour::red));
    drawEditor(screen, f.state.model, f.state.edit);
    if (screen.rows() == 25) {
      // After 69 blanks the word "resto" takes columns 70 to 74, so these two checks look at its
      // first letter and its last.
      EXPECT_EQ(screen.readChar(25, 70), 'r');
      EXPECT_EQ(screen.readAttribute(25, 74), Attribute::make(colour::lightMagenta, colour::red));
    }
    const ScreenBuffer before = screen.buffer();

    // showNotice is given the edit state and no screen, so the text appears with the drawEditor
    // call that follows.
    showNotice(f.state.edit, "Lettura non riuscita: è una cartella", c.failure);
    drawEditor(screen, f.state.model, f.state.edit);
    EXPECT_EQ(testing::shownText(screen, 25), "Lettura non riuscita: è una cartella");
    // The text is 36 columns long: column 36 is its last letter and column 80 lies beyond it, so
    // the colours must run across the whole row.
    for (const int column : {1, 36, 80}) EXPECT_EQ(screen.readAttribute(25, column), c.attribute) << column;
    EXPECT_EQ(rowsOf(screen.buffer(), 1, 24), rowsOf(before, 1, 24));
    EXPECT_EQ(rowsOf(screen.buffer(), 26, 50), rowsOf(before, 26, 50));

    EXPECT_TRUE(dismissNotice(f.state.edit));
    drawEditor(screen, f.state.model, f.state.edit);
    EXPECT_TRUE(screen.buffer().cells == before.cells);
    EXPECT_TRUE(f.state.edit.notice.text.empty());
  }
}

TEST(Notice, ALongTextIsCutAtTheRowsEnd) {
  EditorFixture f(sharedYearsSchool());
  const std::string name(100, 'n');
  showNotice(f.state.edit, "Lettura non riuscita: " + name, true);
  drawEditor(f.state.screen, f.state.model, f.state.edit);
  // The words before the name take 22 columns, which leaves 58 of the 100 letters on the 80-column
  // row.
  EXPECT_EQ(testing::shownText(f.state.screen, 25), "Lettura non riuscita: " + name.substr(0, 80 - 22));
  EXPECT_EQ(f.state.screen.readChar(25, 80), 'n');
}

// What a dialogue left on row 25, in whatever colours, stays on row 25:
// the list and the grids drawn after it are on black.
TEST(EditorDrawing, Row25sColoursStayOnRow25) {
  EditorFixture f(sharedYearsSchool());
  leaveDialogue(f.state.edit, std::string(80, 'r'), Attribute::make(colour::white, colour::red));
  drawEditor(f.state.screen, f.state.model, f.state.edit);
  // These cells belong to the list and the grids. A red background here would mean that the colour
  // set for row 25 was still in force when they were written.
  for (const auto& [row, column] : {std::pair{1, 19}, {2, 20}, {2, 26}, {2, 30}, {3, 31}}) {
    EXPECT_EQ(Attribute::background(std::uint8_t(f.state.screen.readAttribute(row, column))), colour::black)
        << row << "," << column;
  }
}

}  // namespace
}  // namespace orario
