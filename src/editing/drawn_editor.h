// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "editing/edit_state.h"
#include "model/teacher_rules.h"
#include "model/timetable_model.h"
#include "screen/text_screen.h"

namespace orario {

// What the editor on the screen was last drawn from, part by part: enough
// to tell which parts a pass must draw again. The whole screen's inputs
// (sizes, the courses but their hours, the teachers, row 25, the help box, the notice,
// whether the status line shows: its coming is drawn alone) and the
// screen's own change counter, which
// moves when anything else writes on it; then one look per course row
// (hours left, blinking) and per cell of the grids (the course shown, the
// free-cell mark, the blinking), and the timetable and the choice they came
// from, so that a pass looks only at the cells of the years where either
// changed. One more input
// of a grid cell is one more part of its look (forEachLookOf).
struct DrawnEditor {
  bool known = false;
  std::uint64_t generation = 0;
  int rows = 0;
  int16 yearCount = 0, hourCount = 0, dayCount = 0, courseCount = 0;
  CourseTable courses;
  bool longNames = false;  // a name longer than its field: drawn whole on every pass
  // Who teaches what and when they cannot: what the teachers' marks and
  // words are drawn from. Changed seldom, so drawn whole when changed.
  std::vector<Teacher> teachers;
  DialogueRow dialogueRow{};
  bool helpShown = false, statusShown = false;
  // The teacher's week over the grids: which teacher, from which hour.
  bool weekShown = false;
  int16 weekTeacher = 0, weekFirstHour = 1;
  Notice notice;
  EditMode mode = EditMode::Idle;
  int cursorRow = 1, cursorColumn = 1;
  // Per course k, at k - 1: its hours left, and 1 << 16 while it blinks.
  std::vector<std::int32_t> courseLooks;
  // Per slot, section A then B, year by year, day by day, hour by hour.
  std::vector<std::int32_t> cellLooks;
  Timetable timetable;
  EditMode choiceMode = EditMode::Idle;
  int16 selectedCourse = 0;
  PickedLesson pickedLesson;
  int16 markedYear = 0, pickedYear = 0;  // where the choice showed: 0 nowhere
  // The pass under way's course looks and the years whose cells it looks
  // at, kept to reuse their room.
  std::vector<std::int32_t> newCourseLooks;
  std::vector<std::uint8_t> yearsToLook;
  // The pass under way's placements of the marked year, checked once for
  // all its cells.
  YearPlacements placements;
};

// The editor brought up to date on the screen from the timetable and the
// edit state: what a pass changed drawn again, the rest left as it stands,
// the whole drawn (drawEditor) when its inputs or the screen changed under
// it. Leaves the screen exactly as drawEditor would.
void drawEditorChanges(TextScreen& screen, const TimetableModel& model, const EditState& edit, DrawnEditor& drawn);

}  // namespace orario
