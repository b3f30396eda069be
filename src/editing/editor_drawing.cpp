// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editor_drawing.h"

#include <optional>

#include "editing/editor_regions.h"
#include "editing/help_box.h"
#include "editing/teacher_choice.h"
#include "editing/teacher_texts.h"
#include "editing/teacher_week_box.h"
#include "model/teacher_rules.h"
#include "screen/cp437.h"
#include "screen/drawing.h"
#include "screen/layout.h"

namespace orario {

namespace {

// A course's name made to blink where it stands. A colour that already
// blinks (16-31) blinks as itself: adding 16 once more would leave the
// range of the console's colours.
void drawBlinkingName(TextScreen& screen, const TimetableModel& model, int16 course, CellPosition at) {
  const Course* c = findCourse(model, course);
  if (c == nullptr) return;
  screen.setColour((c->colour & 15) + colour::blinking);
  screen.moveCursor(at.row, at.column);
  screen.writeText(nameField(c->name));
}

// The section-A cells of the course's year, each free one marked: green where
// a lesson of the course may go, red where its section-B twin is taken,
// magenta where one of its teachers is busy.
void showCourseYear(TextScreen& screen, const TimetableModel& model, const EditState& edit) {
  YearPlacements placements;
  checkMarkedYear(model, edit, placements);
  const int16 y = placements.year;
  if (y == 0) return;  // no rows of the grid to mark
  for (int16 d = 1; d <= dayCountOfWeek; ++d) {
    for (int16 h = 1; h <= model.hourCount; ++h) {
      const Slot slot{y, d, h};
      const FreeMark mark = freeMark(model, placements, slot);
      if (mark == FreeMark::none) continue;
      screen.setColour(markColour(mark));
      const CellPosition at = cellPosition(model, Section::A, slot);
      screen.moveCursor(at.row, at.column);
      screen.writeText(layout::freeCellMark);
    }
  }
}

// What the mode shows over the timetable: the marks of the year being
// edited, and the choice blinking.
void drawSelection(TextScreen& screen, const TimetableModel& model, const EditState& edit) {
  switch (edit.mode) {
    case EditMode::Insert:
      showCourseYear(screen, model, edit);
      drawBlinkingName(screen, model, edit.selectedCourse,
                       CellPosition{int16(layout::courseRow(edit.selectedCourse)), int16(layout::courseNameColumn)});
      return;
    case EditMode::Move: {
      const PickedLesson& picked = edit.pickedLesson;
      showCourseYear(screen, model, edit);
      const CellPosition at = cellPosition(model, Section::A, picked.slot);
      if (at.row >= 1 && at.row <= screen.rows()) drawBlinkingName(screen, model, picked.course, at);
      return;
    }
    case EditMode::Idle:
      return;
  }
}

// What the dialogues left on row 25, in runs of one attribute; the editor's
// parts on that row are drawn over it.
void drawDialogueRow(TextScreen& screen, const DialogueRow& row) {
  std::size_t first = 0;
  while (first < row.size()) {
    const std::uint8_t attribute = row[first].attribute;
    std::string run;
    std::size_t next = first;
    for (; next < row.size() && row[next].attribute == attribute; ++next) run += static_cast<char>(row[next].character);
    const int blink = Attribute::blinks(attribute) ? colour::blinking : 0;
    screen.setColour(Attribute::foreground(attribute) + blink, Attribute::background(attribute));
    screen.moveCursor(layout::dialogueRow, static_cast<int>(first) + 1);
    screen.writeText(run);
    first = next;
  }
}

// The mode's label centred in 16 characters, yellow on blue, at row 25
// column 1 (row 25 also on a 50-row console).
void drawStatus(TextScreen& screen, EditMode mode) {
  screen.setColour(layout::statusForeground, layout::statusBackground);
  screen.moveCursor(layout::statusRow, layout::statusColumn);
  screen.writeText(layout::statusField(statusLabel(mode)).view());
}

// Whether row 25 from the choice's column on is free: neither the course
// list nor the grids reach it (they may, on either height).
bool choiceRowFree(const TimetableModel& model) {
  return model.courseCount < layout::courseOnRow(layout::statusRow) && gridLastRow(model) < layout::statusRow;
}

// In "Inserimento" and "Spostamento", the choice in words after the label
// ("GEO 1ª A · Rossi Maria"), to the row's end: it shows also where the
// terminal does not blink. The cursor stays after the label.
void drawChoiceWords(TextScreen& screen, const TimetableModel& model, const EditState& edit) {
  const int16 course = chosenCourse(edit);
  if (course == 0 || !choiceRowFree(model)) return;
  std::string words = cp437Text(" " + choiceWords(model, course));
  words.resize(static_cast<std::size_t>(screenColumns - layout::choiceColumn + 1), ' ');
  screen.setColour(layout::choiceForeground, layout::choiceBackground);
  screen.moveCursor(layout::statusRow, layout::choiceColumn);
  screen.writeText(words);
  screen.moveCursor(layout::statusRow, layout::choiceColumn);
}

// The notice over the whole of row 25, cut at the row's end.
void drawNotice(TextScreen& screen, const Notice& notice) {
  std::string row = cp437Text(notice.text);
  row.resize(screenColumns, ' ');
  if (notice.failure) {
    screen.setColour(layout::failureNoticeForeground, layout::failureNoticeBackground);
  } else {
    screen.setColour(layout::infoNoticeForeground, layout::infoNoticeBackground);
  }
  screen.moveCursor(layout::noticeRow, 1);
  screen.writeText(row);
}

}  // namespace

void drawEditor(TextScreen& screen, const TimetableModel& model, const EditState& edit) {
  // The cells between the parts are blank, as a console shows them; on the
  // dialogue row they show what the last dialogue left there.
  screen.setColour(layout::blankForeground, layout::restingBackground);
  const std::string blankRow(screenColumns, ' ');
  for (int row = 1; row <= screen.rows(); ++row) {
    if (row == layout::dialogueRow) continue;
    screen.moveCursor(row, 1);
    screen.writeText(blankRow);
  }
  drawDialogueRow(screen, edit.dialogueRow);
  // The parts below set their foregrounds only: on black, whatever row 25 left.
  screen.setColour(layout::blankForeground, layout::restingBackground);
  drawCourseListTitle(screen);
  for (int course = 1; course <= model.courseCount; ++course) drawCourseRow(screen, model, course);
  drawGrids(screen, model);
  drawLessons(screen, model);
  drawSelection(screen, model, edit);
  drawMenu(screen);
  if (edit.statusShown) {
    drawStatus(screen, edit.mode);
    drawChoiceWords(screen, model, edit);
  }
  if (edit.weekShown) drawTeacherWeekBox(screen, model, edit);
  if (edit.helpShown) drawHelpBox(screen);
  if (!edit.notice.text.empty()) drawNotice(screen, edit.notice);
  screen.setColour(layout::restingForeground, layout::restingBackground);
}

FreeMark freeMarkOfTakenCell(const TimetableModel& model, const YearPlacements& placements, Slot slot) {
  // A cell that shows a name keeps it; free, or a number no course has, it is marked.
  if (findCourse(model, courseAt(model, slot, Section::A)) != nullptr) return FreeMark::none;
  return twinTaken(model, placements.course, slot) ? FreeMark::twinTaken : FreeMark::free;
}

void checkMarkedYear(const TimetableModel& model, const EditState& edit, YearPlacements& placements) {
  checkYearPlacements(model, chosenCourse(edit), leavingSlot(edit), placements);
}

std::optional<Slot> leavingSlot(const EditState& edit) {
  if (edit.mode == EditMode::Move) return edit.pickedLesson.slot;
  return std::nullopt;
}

void drawStatusRow(TextScreen& screen, const TimetableModel& model, const EditState& edit) {
  if (choiceRowFree(model)) drawDialogueRow(screen, edit.dialogueRow);
  drawStatus(screen, edit.mode);
  drawChoiceWords(screen, model, edit);
}

void drawCourseListRow(TextScreen& screen, const TimetableModel& model, const EditState& edit, int course) {
  // On black, as drawEditor draws the list.
  screen.setColour(screen.foreground(), layout::restingBackground);
  drawCourseRow(screen, model, course);
  if (edit.mode == EditMode::Insert && edit.selectedCourse == course) {
    screen.setColour(layout::restingForeground, layout::restingBackground);
    drawBlinkingName(screen, model, edit.selectedCourse,
                     CellPosition{int16(layout::courseRow(course)), int16(layout::courseNameColumn)});
  }
}

void drawBlinkingCell(TextScreen& screen, const TimetableModel& model, Slot slot, int16 course) {
  screen.setColour(layout::restingForeground, layout::restingBackground);
  drawBlinkingName(screen, model, course, cellPosition(model, Section::A, slot));
}

}  // namespace orario
