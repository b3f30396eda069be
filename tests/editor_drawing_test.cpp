/*
 * Checks that a full drawing of the editor depends on the model and the edit state alone, not on
 * what the screen held or which presses came before. The first test reaches a state by presses,
 * keeps a copy of the screen, overwrites it and draws again, then compares the two cell by cell.
 * The second sets the edit state by hand and looks at the status line, cursor and colours left
 * behind. Both leave the dialogue part of row 25 to its owners.
 */
#include "editing/editor_drawing.h"

#include <gtest/gtest.h>

#include "editing_fixture.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::sharedYearsSchool;
using testing::textAt;

// Every cell of the screen written over with something no drawing writes.
void scribble(TextScreen& screen) {
  screen.setColour(colour::lightMagenta, colour::red);
  for (int row = 1; row <= screen.rows(); ++row) {
    screen.moveCursor(row, 1);
    screen.writeText(std::string(screenColumns, 'x'));
  }
}

TEST(EditorDrawing, DrawsTheSameScreenOverAnythingButTheDialogueRowsLeftovers) {
  struct Case {
    const char* what;
    void (*reach)(EditorFixture&);
  };
  const Case cases[] = {
      {"idle, before any press", [](EditorFixture&) {}},
      {"inserting", [](EditorFixture& f) { f.pressCourse(6); }},
      {"moving", [](EditorFixture& f) {
         // The first cell press places course 1; the second, on the same cell, picks that lesson
         // up, which starts the move.
         f.pressCourse(1);
         f.pressCell(1, 2, 3);
         f.pressCell(1, 2, 3);
       }},
  };
  for (const Case& c : cases) {
    EditorFixture f(sharedYearsSchool());
    c.reach(f);
    // A copy is needed, since the screen itself is overwritten next.
    const ScreenBuffer drawn = f.state.screen.buffer();
    scribble(f.state.screen);
    drawEditor(f.state.screen, f.state.model, f.state.edit);
    for (int row = 1; row <= f.state.screen.rows(); ++row) {
      for (int column = 1; column <= screenColumns; ++column) {
        // Row 25, below these grids and their list, is the dialogues' but for
        // the status line once it shows.
        const int statusEnd = f.state.edit.statusShown ? layout::statusWidth : 0;
        const bool dialogues = row == layout::dialogueRow && column > statusEnd;
        if (dialogues) continue;
        ASSERT_EQ(f.state.screen.buffer().at(row, column), drawn.at(row, column))
            << c.what << ": row " << row << ", column " << column;
      }
    }
    // The scribble must survive just right of the 16-column status line: a redraw that cleared it
    // would wipe an open dialogue.
    EXPECT_EQ(textAt(f.state.screen, 25, 17, 10), "xxxxxxxxxx") << c.what;
  }
}

TEST(EditorDrawing, LeavesTheCursorAndColoursAFreshScreenLeaves) {
  EditorFixture f(sharedYearsSchool());
  // Colours unlike the expected white on black, so that the checks below can only pass if the
  // drawing sets them.
  f.state.screen.setColour(colour::yellow, colour::blue);
  drawEditor(f.state.screen, f.state.model, f.state.edit);
  EXPECT_EQ(f.statusText(), std::string(16, ' ')) << "no status line before the first press";
  EXPECT_EQ(f.state.screen.cursorRow(), 23);
  EXPECT_EQ(f.state.screen.cursorColumn(), 1);
  EXPECT_EQ(f.state.screen.foreground(), colour::white);
  EXPECT_EQ(f.state.screen.background(), colour::black);

  f.state.edit.statusShown = true;
  f.state.edit.mode = EditMode::Insert;
  f.state.edit.selectedCourse = 2;
  drawEditor(f.state.screen, f.state.model, f.state.edit);
  EXPECT_EQ(f.statusText(), "  Inserimento   ");
  // 0x80 is the blink bit of a text attribute, added to the foreground colour on black.
  EXPECT_EQ(f.state.screen.readAttribute(3, 20), 0x80 | colour::lightCyan) << "the chosen course blinks";
  EXPECT_EQ(f.cellText(Section::A, 1, 1, 1), testing::greenMark);
  // Once the status line shows, the cursor rests in the column after its 16, instead of at row 23.
  EXPECT_EQ(f.state.screen.cursorRow(), 25);
  EXPECT_EQ(f.state.screen.cursorColumn(), 17);
  EXPECT_EQ(f.state.screen.foreground(), colour::white);
  EXPECT_EQ(f.state.screen.background(), colour::black);
}

}  // namespace
}  // namespace orario
