// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "base/failure.h"
#include "app/press_dispatch.h"
#include "app/program.h"
#include "editing_fixture.h"
#include "file_test_support.h"

namespace orario {
namespace {

using testing::EditorFixture;
using testing::sharedYearsSchool;
using testing::textAt;

// Drives the main loop pass by pass: the loop tests build an EditorFixture, queue keys and presses
// on its console, run passes and check the screen, edit mode and beep count left behind. Esc
// leaves a pass as a thrown ProgramEnd, which passUntilEnd turns into its status, or into -1 when
// ten passes go by without one. Input queued as one step reaches the same pass, which is how keys
// and presses are made to compete. The dispatch tests at the end check which region a cell belongs
// to, first by asking pressTarget, then by counting beeps.
int passUntilEnd(EditorFixture& f) {
  try {
    for (int i = 0; i < 10; ++i) runPass(f.state);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

TEST(MainLoop, EscEndsWithTheScreenClearedInLightGrey) {
  EditorFixture f(sharedYearsSchool());
  f.console.queueKey("\x1b");
  EXPECT_EQ(passUntilEnd(f), 0);
  const TextScreen& s = f.state.screen;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // 32 is a space and 7 is light grey on black, so a blank cell that kept an editor colour
      // fails as well.
      ASSERT_EQ(s.readChar(row, column), 32);
      ASSERT_EQ(s.readAttribute(row, column), 7);
    }
  }
}

TEST(MainLoop, AnyPressDrawsTheStatusLine) {
  for (const auto& [column, row] : {std::pair{5, 3}, std::pair{70, 20}, std::pair{8, 9 - 6}}) {
    EditorFixture f(sharedYearsSchool());
    ASSERT_EQ(textAt(f.state.screen, 25, 1, 5), "     ") << "nothing on row 25 before the first press";
    f.press(column, row);
    EXPECT_EQ(textAt(f.state.screen, 25, 1, 16), "     Nullo      ");
    // 0x1E is background 1 and foreground 14 (1 x 16 + 14). The two checks below make sure that
    // drawing the line leaves the current colours at 15 on 0.
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(f.state.screen.readAttribute(25, c), 0x1E);
    EXPECT_EQ(f.state.screen.foreground(), 15);
    EXPECT_EQ(f.state.screen.background(), 0);
  }
}

TEST(MainLoop, StatusLineStaysOnRow25OfAFiftyRowConsole) {
  // The course list forces the 50 rows here: course n stands on row n + 1, so 30 courses reach row
  // 31, while the grids end on row (5 + 2) x 3 + 1 = 22.
  std::vector<Course> courses(30, Course{"X", 1, 0, 1, 7});
  EditorFixture f(testing::makeModel(3, 5, courses));
  ASSERT_EQ(f.state.screen.rows(), 50);
  f.pressCourse(1);
  EXPECT_EQ(textAt(f.state.screen, 25, 1, 16), "  Inserimento   ");
}

TEST(MainLoop, SeveralPressesInOnePassAreOneAtTheLast) {
  EditorFixture f(sharedYearsSchool());
  f.console.queueStep({{{20, 2, 0}, {20, 3, 0}, {20, 4, 0}}, {}});
  runPass(f.state);
  EXPECT_EQ(f.state.edit.mode, EditMode::Insert);
  // Row 4 holds course 3. Handled one by one, the first press would select course 1 and enter
  // Insert, where the list refuses presses, so the other two would beep.
  EXPECT_EQ(f.state.edit.selectedCourse, 3);
  EXPECT_EQ(f.console.beeps(), 0);
}

TEST(MainLoop, EscAndAPressInOnePassEndWithoutHandlingThePress) {
  EditorFixture f(sharedYearsSchool());
  f.console.queueStep({{{20, 2, 0}}, {Key::named(KeyName::escape)}});
  EXPECT_EQ(passUntilEnd(f), 0);
  // A press on row 2 selects a course and enters Insert, so Idle shows that it was not handled.
  EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
}

TEST(MainLoop, OneKeyTypedWhileAPressIsHandledIsDropped) {
  // The pass reads the first key, handles the press, then drops one more.
  EditorFixture f(sharedYearsSchool());
  f.console.queueStep({{{5, 3, 0}}, {MemoryConsole::typedKey("a"), Key::named(KeyName::escape)}});
  runPass(f.state);
  EXPECT_EQ(passUntilEnd(f), -1) << "the Esc was dropped";

  EditorFixture g(sharedYearsSchool());
  // Here "a" is read, "b" is the one key dropped, and the Esc is left for a later pass. In the
  // first script the Esc stood in the place of "b".
  g.console.queueStep({{{5, 3, 0}}, {MemoryConsole::typedKey("a"), MemoryConsole::typedKey("b"), Key::named(KeyName::escape)}});
  runPass(g.state);
  EXPECT_EQ(passUntilEnd(g), 0) << "the second key typed meanwhile is seen";
}

TEST(MainLoop, ExtendedAndOtherKeysDoNothing) {
  EditorFixture f(sharedYearsSchool());
  const ScreenBuffer before = f.state.screen.buffer();
  // F1 is the help's key, Ctrl-Z and Ctrl-Y undo's; F2 stands for the rest.
  f.console.queueStep({{}, {Key::named(KeyName::up), Key::function(2), MemoryConsole::typedKey("q"), Key::control(U'c'),
                                Key::control(U'p')}});
  for (int i = 0; i < 5; ++i) runPass(f.state);
  // Equal cells also mean that keys alone do not bring up the status line, which waits for the
  // first press.
  EXPECT_EQ(f.state.screen.buffer().cells, before.cells);
  EXPECT_EQ(f.console.beeps(), 0);
}

TEST(MainLoop, ThePointerIsShownBetweenPresses) {
  EditorFixture f(sharedYearsSchool());
  EXPECT_TRUE(f.console.pointerVisible());
  f.press(20, 2);
  EXPECT_TRUE(f.console.pointerVisible()) << "hidden for the press, shown again after it";
  // Column 70 is right of the grid that takes presses, so the pointer must come back after a
  // refused press too.
  f.press(70, 2);
  EXPECT_TRUE(f.console.pointerVisible());
}

// Row comes before column here, the reverse of press(column, row): {8, 34} is row 8, column 34.
struct Dispatch {
  int row, column;
  EditMode mode;
  PressTarget target;
};

// The help comes with F1 or ?, and the next key or press takes it away and
// does nothing else: no course chosen, no end, no dump, no beep.
TEST(Help, F1OrAQuestionMarkShowsItAndTheNextKeyOrPressOnlyClosesIt) {
  struct Closer {
    const char* what;
    MemoryConsole::Step step;
  };
  // Each closer would leave its own trace if it did more than close: the course press enters
  // Insert, the refused cell beeps, Esc throws ProgramEnd, P writes a file into the scratch
  // directory, and "?" shows the help again.
  const Closer closers[] = {
      {"a press on a course", {{{layout::courseNameColumn, layout::courseRow(1), 0}}, {}}},
      {"a press on a refused cell", {{{70, 3, 0}}, {}}},
      {"Esc", {{}, {Key::named(KeyName::escape)}}},
      {"P", {{}, {MemoryConsole::typedKey("P")}}},
      {"?", {{}, {MemoryConsole::typedKey("?")}}},
  };
  for (const Key& opener : {Key::function(1), MemoryConsole::typedKey("?")}) {
    for (const Closer& c : closers) {
      SCOPED_TRACE(c.what);
      testing::ScratchDirectory dir;
      EditorFixture f(sharedYearsSchool());
      f.press(5, 3);  // the status line up
      // Taken with the status line already up, because the first press draws it and that change
      // would otherwise be mixed up with what the help leaves behind.
      const ScreenBuffer before = f.state.screen.buffer();
      f.console.queueStep({{}, {opener}});
      runPass(f.state);
      ASSERT_TRUE(f.state.edit.helpShown);
      EXPECT_EQ(textAt(f.state.screen, 2, 29, 1), "\xC9") << "the box's corner";
      f.console.queueStep(c.step);
      EXPECT_NO_THROW(runPass(f.state));
      EXPECT_FALSE(f.state.edit.helpShown);
      EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
      EXPECT_EQ(f.console.beeps(), 0);
      EXPECT_EQ(testing::directoryListing(), "");
      EXPECT_TRUE(f.state.screen.buffer().cells == before.cells);
    }
  }
}

// A notice goes at the next key or press, which then does its own work:
// the press chooses the course, P dumps the screen as it is without the
// notice.
TEST(Notice, TheNextKeyOrPressTakesItAwayAndDoesItsOwnWork) {
  testing::ScratchDirectory dir;
  EditorFixture f(sharedYearsSchool());
  f.console.queueKey("p");
  runPass(f.state);
  ASSERT_EQ(testing::shownText(f.state.screen, 25), "Schermo salvato in orario1.txt");
  f.pressCourse(1);
  EXPECT_EQ(f.state.edit.mode, EditMode::Insert);
  // The status line, then the choice in words.
  EXPECT_EQ(textAt(f.state.screen, 25, 1, 80), "  Inserimento    ITA 1\xA6 A" + std::string(55, ' '));
  // This press of P writes orario2.txt and puts up its notice; the next one must remove that
  // notice before it writes orario3.txt.
  f.console.queueKey("p");
  runPass(f.state);
  f.console.queueKey("p");
  runPass(f.state);
  EXPECT_EQ(testing::shownText(f.state.screen, 25), "Schermo salvato in orario3.txt");
  const std::string dump = testing::readBytes("orario3.txt");
  // The last 82 bytes are row 25: 80 columns and the line end. The byte 0xA6 of the screen comes
  // out as a space in the dump.
  EXPECT_EQ(dump.substr(dump.size() - 82), "  Inserimento    ITA 1  A" + std::string(55, ' ') + "\r\n")
      << "the notice of the dump before is no part of the screen";
}

// The cases stand on both sides of each edge. The list takes rows 2 to 8 (7 courses) and columns
// 20 to 22, but not in Insert; the grid takes rows 3 to 21 and columns 31 to 53; the menu ends at
// column 16.
TEST(PressDispatch, RegionsByColumnThenRow) {
  // 7 courses; 3 years of 5 hours: the grids end on row 22.
  const Dispatch cases[] = {
      {2, 20, EditMode::Idle, PressTarget::CourseList},   {8, 22, EditMode::Move, PressTarget::CourseList},
      {1, 20, EditMode::Idle, PressTarget::Refused},      {9, 21, EditMode::Idle, PressTarget::Refused},
      {3, 20, EditMode::Insert, PressTarget::Refused},    {3, 23, EditMode::Idle, PressTarget::Refused},
      {3, 19, EditMode::Idle, PressTarget::Refused},      {3, 31, EditMode::Idle, PressTarget::Grid},
      {21, 53, EditMode::Insert, PressTarget::Grid},      {8, 34, EditMode::Move, PressTarget::Grid},
      {2, 31, EditMode::Idle, PressTarget::Refused},      {22, 40, EditMode::Idle, PressTarget::Refused},
      {3, 54, EditMode::Idle, PressTarget::Refused},      {3, 57, EditMode::Idle, PressTarget::Refused},
      {3, 30, EditMode::Idle, PressTarget::Refused},      {10, 17, EditMode::Idle, PressTarget::Refused},
      {8, 1, EditMode::Idle, PressTarget::LoadButton},    {10, 16, EditMode::Move, PressTarget::LoadButton},
      {12, 5, EditMode::Insert, PressTarget::SaveButton}, {14, 5, EditMode::Idle, PressTarget::SaveButton},
      {16, 5, EditMode::Idle, PressTarget::DeleteButton}, {18, 5, EditMode::Idle, PressTarget::DeleteButton},
      {20, 5, EditMode::Idle, PressTarget::AbandonButton}, {22, 5, EditMode::Idle, PressTarget::AbandonButton},
      {1, 5, EditMode::Idle, PressTarget::MenuSilent},    {7, 5, EditMode::Idle, PressTarget::MenuSilent},
      {11, 5, EditMode::Idle, PressTarget::MenuSilent},   {15, 5, EditMode::Idle, PressTarget::MenuSilent},
      {19, 5, EditMode::Idle, PressTarget::MenuSilent},   {23, 5, EditMode::Idle, PressTarget::MenuSilent},
      {25, 5, EditMode::Idle, PressTarget::MenuSilent},   {25, 80, EditMode::Idle, PressTarget::Refused},
  };
  for (const Dispatch& c : cases) {
    EditorFixture f(sharedYearsSchool());
    // Set directly instead of through presses, so that a wrong target can only come from
    // pressTarget.
    f.state.edit.mode = c.mode;
    EXPECT_EQ(pressTarget(f.state, CellPosition{int16(c.row), int16(c.column)}), c.target) << c.row << "," << c.column;
  }
}

TEST(PressDispatch, SilentMenuRowsDoNotBeepAndOtherRegionsBeepOnce) {
  EditorFixture f(sharedYearsSchool());
  for (const int row : {1, 7, 11, 15, 19, 23}) f.press(3, row);
  EXPECT_EQ(f.console.beeps(), 0);
  for (const auto& [column, row] : {std::pair{18, 5}, std::pair{25, 2}, std::pair{60, 3}, std::pair{80, 25}}) {
    f.press(column, row);
  }
  // The count was still 0 after the silent rows, so 4 means one beep for each press: between menu
  // and list, between list and grid, in section B, and in the bottom right corner.
  EXPECT_EQ(f.console.beeps(), 4);
}

}  // namespace
}  // namespace orario
