// SPDX-License-Identifier: GPL-3.0-or-later
// When the program counts the timetable as unsaved, what Esc and "Leggi
// File" then do, and the question before a save over a file someone else
// changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "editing_fixture.h"
#include "file_test_support.h"
#include "files/timetable_file.h"

namespace orario {
namespace {

namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;

constexpr int Monday = 1, Tuesday = 2, Wednesday = 3;

// The school as read, with MAT (course 2, year 1, no section B) on Monday's first hour.
TimetableModel schoolAsRead() {
  TimetableModel model = testing::sharedYearsSchool();
  placeLesson(model, 2, Slot{1, Monday, 1});
  return model;
}

void pressFileButton(EditorFixture& f, const layout::Button& button, const std::vector<std::string>& lines) {
  f.console.queuePress(testing::menuColumn, button.labelRow());
  for (const std::string& line : lines) f.console.queueLine(line);
  runPass(f.state);
}

void placeMat(EditorFixture& f, int day) {
  f.pressCourse(2);
  f.pressCell(1, day, 2);
}

// What Esc does now: "ends 0", or "asks" when the question came and took
// the answer "n" and the editor went on.
std::string escOutcome(EditorFixture& f) {
  f.console.queueKey("\x1b");
  f.console.queueLine("n");
  try {
    runPass(f.state);
  } catch (const ProgramEnd& end) {
    return "ends " + std::to_string(end.status);
  }
  return f.console.scriptDone() ? "asks" : "neither ends nor asks";
}

// What "Leggi File" does now: "asks" when the question came and took the
// answer "n" and the editor went on without a prompt for the name; "asks
// for the name" when the "n" was taken as a name, which no file has.
std::string loadOutcome(EditorFixture& f) {
  const TimetableModel model = f.state.model;
  const int beeps = f.console.beeps();
  pressFileButton(f, layout::loadButton, {"n"});
  if (!f.console.scriptDone()) return "neither asks nor takes a name";
  if (!(f.state.model == model)) return "loads";
  if (f.console.beeps() == beeps + 2) return "asks for the name";
  return f.console.beeps() == beeps ? "asks" : "beeps";
}

// Esc and "Leggi File" both guard the work: each asks exactly when the
// timetable differs from the one last read or written.
TEST(UnsavedWork, EscAndLoadAskExactlyWhenTheTimetableDiffersFromTheOneLastReadOrWritten) {
  struct Case {
    const char* name;
    std::function<void(EditorFixture&)> actions;
    const char* esc;
  };
  const Case cases[] = {
      {"nothing done", [](EditorFixture&) {}, "ends 0"},
      {"a lesson placed", [](EditorFixture& f) { placeMat(f, Tuesday); }, "asks"},
      {"the lesson read moved",
       [](EditorFixture& f) {
         f.pressCell(1, Monday, 1);
         f.pressCell(1, Wednesday, 3);
       },
       "asks"},
      {"the lesson read deleted",
       [](EditorFixture& f) {
         f.pressCell(1, Monday, 1);
         f.pressDelete();
       },
       "asks"},
      {"the lesson read moved away and back",
       [](EditorFixture& f) {
         f.pressCell(1, Monday, 1);
         f.pressCell(1, Wednesday, 3);
         f.pressCell(1, Wednesday, 3);
         f.pressCell(1, Monday, 1);
       },
       "ends 0"},
      {"a lesson picked up, then Rinuncia",
       [](EditorFixture& f) {
         f.pressCell(1, Monday, 1);
         f.pressAbandon();
       },
       "ends 0"},
      {"a course selected, then Rinuncia",
       [](EditorFixture& f) {
         f.pressCourse(2);
         f.pressAbandon();
       },
       "ends 0"},
      {"refused presses",
       [](EditorFixture& f) {
         f.pressCourse(5);      // no hours left
         f.press(70, 4);        // section B's grid
         f.pressCourse(2);
         f.pressCell(1, Monday, 1);  // taken, in Insert
         f.pressAbandon();
         ASSERT_EQ(f.console.beeps(), 3);
       },
       "ends 0"},
      {"a lesson placed, then saved",
       [](EditorFixture& f) {
         placeMat(f, Tuesday);
         pressFileButton(f, layout::saveButton, {"salvato.inp", "n"});
       },
       "ends 0"},
      {"saved, then another lesson placed",
       [](EditorFixture& f) {
         placeMat(f, Tuesday);
         pressFileButton(f, layout::saveButton, {"salvato.inp", "n"});
         placeMat(f, Wednesday);
       },
       "asks"},
      {"a lesson placed, then a save refused",
       [](EditorFixture& f) {
         placeMat(f, Tuesday);
         pressFileButton(f, layout::saveButton, {"manca/salvato.inp"});
         ASSERT_EQ(f.console.beeps(), 2);
       },
       "asks"},
      {"a lesson placed, then another timetable loaded",
       [](EditorFixture& f) {
         placeMat(f, Tuesday);
         writeBytes("altro.inp", formatTimetable(testing::makeModel(2, 3, {{"LAT", 1, 0, 3, 12}})));
         pressFileButton(f, layout::loadButton, {"s", "altro.inp"});
         ASSERT_EQ(f.state.model.courseCount, 1);
       },
       "ends 0"},
      {"a lesson placed, then a load refused",
       [](EditorFixture& f) {
         placeMat(f, Tuesday);
         pressFileButton(f, layout::loadButton, {"S", "manca.inp"});
         ASSERT_EQ(f.console.beeps(), 2);
       },
       "asks"},
      {"a lesson placed, then a load declined",
       [](EditorFixture& f) {
         placeMat(f, Tuesday);
         writeBytes("altro.inp", formatTimetable(testing::makeModel(2, 3, {{"LAT", 1, 0, 3, 12}})));
         pressFileButton(f, layout::loadButton, {"n"});
         ASSERT_TRUE(f.console.scriptDone());
         ASSERT_EQ(f.lesson(Section::A, 1, Tuesday, 2), 2) << "the load went on after a no";
       },
       "asks"},
      {"a lesson placed, then the screen dumped",
       [](EditorFixture& f) {
         placeMat(f, Tuesday);
         f.console.queueKey("P");
         runPass(f.state);
         ASSERT_TRUE(fs::exists("orario1.txt"));
       },
       "asks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool esc : {true, false}) {
      SCOPED_TRACE(esc ? "Esc" : "Leggi File");
      ScratchDirectory dir;
      EditorFixture f(schoolAsRead());
      c.actions(f);
      if (HasFatalFailure()) return;
      const bool asks = std::string(c.esc) == "asks";
      if (esc) {
        EXPECT_EQ(escOutcome(f), c.esc);
      } else {
        EXPECT_EQ(loadOutcome(f), asks ? "asks" : "asks for the name");
      }
    }
  }
}

// A school on a 50-row console whose row 25 holds course 24 of the list
// and, in both grids, hour 2 of year 4, where LAT is picked up and blinks.
// Esc and "Leggi File" ask alike.
TEST(UnsavedWork, OnlyYesToAQuestionBeforeLosingWorkGoesOnAndAnyOtherAnswerLeavesTheScreenAsItWas) {
  std::vector<Course> courses(30, Course{"X", 1, 0, 1, 7});
  courses[0] = Course{"LAT", 4, 4, 2, 12};
  TimetableModel model = testing::makeModel(4, 5, courses);
  placeLesson(model, 1, Slot{4, Monday, 2});
  ASSERT_EQ(cellPosition(model, Section::A, Slot{int16(4), 1, int16(2)}).row, 25);
  const TimetableModel other = testing::makeModel(2, 3, {{"GRE", 1, 0, 3, 12}});

  for (const bool esc : {true, false}) {
    for (const char* answer : {"s", "S", "n", "N", "", "si", " s", "s "}) {
      SCOPED_TRACE(std::string(esc ? "Esc" : "Leggi File") + ", answer \"" + answer + "\"");
      ScratchDirectory dir;
      writeBytes("altro.inp", formatTimetable(other));
      EditorFixture f(model);
      ASSERT_EQ(f.state.screen.rows(), 50);
      f.pressCourse(2);
      f.pressCell(1, Tuesday, 1);  // a change to lose
      f.pressCell(4, Monday, 2);   // LAT picked up
      ASSERT_EQ(f.state.edit.mode, EditMode::Move);
      const ScreenBuffer before = f.state.screen.buffer();

      const bool yes = std::string(answer) == "s" || std::string(answer) == "S";
      if (esc) {
        f.console.queueKey("\x1b");
      } else {
        f.console.queuePress(testing::menuColumn, layout::loadButton.labelRow());
      }
      f.console.queueLine(answer);
      if (!esc && yes) f.console.queueLine("altro.inp");  // the name, asked only after a yes
      std::optional<int> status;
      try {
        runPass(f.state);
      } catch (const ProgramEnd& end) {
        status = end.status;
      }
      EXPECT_TRUE(f.console.scriptDone()) << "the answer was not read";
      if (yes) {
        if (esc) {
          EXPECT_EQ(status, 0);
        } else {
          EXPECT_FALSE(status.has_value());
          EXPECT_EQ(f.state.model, other);
          EXPECT_EQ(f.state.edit.mode, EditMode::Idle);
        }
        continue;
      }
      EXPECT_FALSE(status.has_value());
      EXPECT_EQ(f.state.edit.mode, EditMode::Move);
      EXPECT_TRUE(f.state.screen.buffer().cells == before.cells) << "row 25: " << testing::textAt(f.state.screen, 25, 1, 80);
      EXPECT_EQ(f.state.screen.foreground(), 15);
      EXPECT_EQ(f.state.screen.background(), 0);
      EXPECT_TRUE(f.console.pointerVisible());
      // The pick-up still holds: the lesson goes where the user drops it.
      f.pressCell(4, Wednesday, 5);
      EXPECT_EQ(f.lesson(Section::A, 4, Wednesday, 5), 1);
    }
  }
}

// The file "orario.inp" is loaded, a lesson placed, something may happen to
// the file on disk, then the user saves under that name.
TEST(UnsavedWork, ASaveAsksBeforeWritingOverAFileChangedSinceThisRunReadOrWroteIt) {
  const std::string ours = formatTimetable(schoolAsRead());
  const std::string theirs = formatTimetable(testing::makeModel(2, 3, {{"LAT", 1, 0, 3, 12}, {"GRE", 2, 0, 4, 13}}));
  struct Case {
    const char* name;
    std::function<void(EditorFixture&)> meanwhile;
    std::vector<std::string> lines;  // the name, then the answers the save needs
    bool written;
  };
  const auto rewrite = [theirs](EditorFixture&) { writeBytes("orario.inp", theirs); };
  const Case cases[] = {
      {"unchanged since it was read", [](EditorFixture&) {}, {"orario.inp", "n"}, true},
      {"rewritten by another, answered n", rewrite, {"orario.inp", "n"}, false},
      {"rewritten by another, answered si", rewrite, {"orario.inp", "si"}, false},
      {"rewritten by another, answered s", rewrite, {"orario.inp", "s", "n"}, true},
      {"rewritten by another, answered S", rewrite, {"orario.inp", "S", "n"}, true},
      {"replaced by another with the same bytes",
       [ours](EditorFixture&) {
         writeBytes("copia.tmp", ours);
         fs::rename("copia.tmp", "orario.inp");
       },
       {"orario.inp", "n"},
       false},
      {"rewritten by another, then read again",
       [rewrite](EditorFixture& f) {
         rewrite(f);
         pressFileButton(f, layout::loadButton, {"s", "orario.inp"});
         placeMat(f, Wednesday);
       },
       {"orario.inp", "n"},
       true},
      {"removed since", [](EditorFixture&) { fs::remove("orario.inp"); }, {"orario.inp", "n"}, true},
      {"saved by this run, then rewritten by another",
       [rewrite](EditorFixture& f) {
         pressFileButton(f, layout::saveButton, {"orario.inp", "n"});
         placeMat(f, Wednesday);
         rewrite(f);
       },
       {"orario.inp", "n"},
       false},
      // Asked whether to replace it (the file is another), not whether it changed.
      {"another name, never read by this run", [](EditorFixture&) {}, {"altro.inp", "s", "n"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    writeBytes("orario.inp", ours);
    writeBytes("altro.inp", theirs);
    EditorFixture f(testing::sharedYearsSchool());
    pressFileButton(f, layout::loadButton, {"orario.inp"});
    placeMat(f, Tuesday);
    c.meanwhile(f);
    if (HasFatalFailure()) return;
    const std::string target = c.lines.front();
    const std::string onDisk = fs::exists(target) ? readBytes(target) : "";
    const TimetableModel model = f.state.model;
    const ScreenBuffer screen = f.state.screen.buffer();
    const int beeps = f.console.beeps();

    pressFileButton(f, layout::saveButton, c.lines);

    EXPECT_TRUE(f.console.scriptDone()) << "the save took other answers than these";
    EXPECT_EQ(readBytes(target), c.written ? formatTimetable(model) : onDisk);
    EXPECT_EQ(f.state.model, model);
    EXPECT_EQ(f.console.beeps(), beeps);
    if (!c.written) {
      // Said on row 25 until the next key, which puts the row back.
      EXPECT_EQ(testing::shownText(f.state.screen, 25), "File cambiato su disco: non salvato");
      f.console.queueKey("x");
      runPass(f.state);
    }
    EXPECT_TRUE(f.state.screen.buffer().cells == screen.cells) << "row 25: " << testing::textAt(f.state.screen, 25, 1, 80);
    EXPECT_EQ(escOutcome(f), c.written ? "ends 0" : "asks");
  }
}

}  // namespace
}  // namespace orario
