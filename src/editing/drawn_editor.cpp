// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/drawn_editor.h"

#include <algorithm>

#include "editing/editor_drawing.h"
#include "editing/editor_regions.h"
#include "screen/layout.h"

namespace orario {

namespace {

bool sameButHours(const CourseTable& a, const CourseTable& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].name != b[k].name || a[k].yearA != b[k].yearA || a[k].yearB != b[k].yearB || a[k].colour != b[k].colour) {
      return false;
    }
  }
  return true;
}

bool sameWhole(const DrawnEditor& drawn, const TextScreen& screen, const TimetableModel& model, const EditState& edit) {
  return drawn.known && drawn.generation == screen.buffer().generation && drawn.rows == screen.rows() &&
         drawn.yearCount == model.yearCount && drawn.hourCount == model.hourCount &&
         drawn.dayCount == model.dayCount && drawn.courseCount == model.courseCount &&
         drawn.helpShown == edit.helpShown && (drawn.statusShown == edit.statusShown || edit.statusShown) &&
         drawn.weekShown == edit.weekShown && drawn.weekTeacher == edit.weekTeacher &&
         drawn.weekFirstHour == edit.weekFirstHour &&
         drawn.notice.failure == edit.notice.failure && drawn.notice.text == edit.notice.text &&
         drawn.dialogueRow == edit.dialogueRow && sameButHours(drawn.courses, model.courses) &&
         drawn.teachers == model.teachers;
}

// Where the parts' own drawing would not stay within their cells: names
// longer than their field, a picked-up lesson off the grid's cells. Such a
// screen is drawn whole on every pass.
bool drawnWholeAlways(const TimetableModel& model, const EditState& edit) {
  for (const Course& c : model.courses) {
    if (c.name.size() > static_cast<std::size_t>(layout::nameWidth)) return true;
  }
  if (edit.mode != EditMode::Move) return false;
  const Slot& s = edit.pickedLesson.slot;
  return s.year < 1 || s.year > model.yearCount || s.day < 1 || s.day > dayCountOfWeek || s.hour < 1 ||
         s.hour > model.hourCount;
}

// A cell's look: the course shown, or the mark shifted, or the blinking course added.
constexpr int markShift = 16;
constexpr std::int32_t blinkingLook = 1 << 20;

int16 shownCourse(const TimetableModel& model, Slot slot, Section section) {
  if (slot.day > model.dayCount) return 0;  // past the days drawn
  const int16 k = courseAt(model, slot, section);
  return findCourse(model, k) != nullptr ? k : 0;
}

// What a cell of a grid shows, as one number: the course whose name blinks
// there, or the course shown and the free-cell mark (from `placements`, of
// the marked course's year).
std::int32_t cellLook(const TimetableModel& model, const EditState& edit, Section section, Slot slot,
                      const YearPlacements& placements) {
  if (section == Section::A && edit.mode == EditMode::Move && edit.pickedLesson.slot == slot &&
      findCourse(model, edit.pickedLesson.course) != nullptr) {
    return blinkingLook + edit.pickedLesson.course;
  }
  const int16 shown = shownCourse(model, slot, section);
  if (shown != 0 || section != Section::A || placements.year != slot.year) return shown;
  return std::int32_t(freeMark(model, placements, slot)) << markShift;
}

FreeMark markOf(std::int32_t look) {
  return look >= blinkingLook ? FreeMark::none : FreeMark(look >> markShift);
}

std::size_t cellCount(const TimetableModel& model) {
  return 2u * dayCountOfWeek * static_cast<std::size_t>(std::max<int>(model.yearCount, 0)) *
         static_cast<std::size_t>(std::max<int>(model.hourCount, 0));
}

// Calls `each(section, slot, index)` for every cell of the year's block, in the order of the looks.
template <typename Each>
void forEachCellOf(const TimetableModel& model, int16 year, Each each) {
  std::size_t index = 2u * dayCountOfWeek * static_cast<std::size_t>(model.hourCount) * static_cast<std::size_t>(year - 1);
  for (int16 d = 1; d <= dayCountOfWeek; ++d) {
    for (int16 h = 1; h <= model.hourCount; ++h) {
      each(Section::A, Slot{year, d, h}, index++);
      each(Section::B, Slot{year, d, h}, index++);
    }
  }
}

void courseLooksOf(const TimetableModel& model, const EditState& edit, std::vector<std::int32_t>& looks) {
  looks.resize(static_cast<std::size_t>(std::max<int>(model.courseCount, 0)));
  for (int k = 1; k <= model.courseCount; ++k) {
    const Course* c = findCourse(model, k);
    const bool blinks = edit.mode == EditMode::Insert && edit.selectedCourse == k;
    looks[static_cast<std::size_t>(k - 1)] = (c != nullptr ? c->hoursLeft : 0) + (blinks ? 1 << 16 : 0);
  }
}

void cellLooksOf(const TimetableModel& model, const EditState& edit, DrawnEditor& drawn) {
  drawn.cellLooks.resize(cellCount(model));
  checkMarkedYear(model, edit, drawn.placements);
  for (int16 y = 1; y <= model.yearCount; ++y) {
    forEachCellOf(model, y, [&](Section section, Slot slot, std::size_t index) {
      drawn.cellLooks[index] = cellLook(model, edit, section, slot, drawn.placements);
    });
  }
}

bool sameChoice(const DrawnEditor& drawn, const EditState& edit) {
  return drawn.choiceMode == edit.mode && drawn.selectedCourse == edit.selectedCourse &&
         drawn.pickedLesson.course == edit.pickedLesson.course && drawn.pickedLesson.slot == edit.pickedLesson.slot;
}

int16 markedYearOf(const TimetableModel& model, const EditState& edit) {
  const Course* marked = findCourse(model, chosenCourse(edit));
  return marked != nullptr ? marked->yearA : int16(0);
}

int16 pickedYearOf(const EditState& edit) { return edit.mode == EditMode::Move ? edit.pickedLesson.slot.year : int16(0); }

void rememberChoice(DrawnEditor& drawn, const TimetableModel& model, const EditState& edit) {
  drawn.timetable = model.timetable;
  drawn.choiceMode = edit.mode;
  drawn.selectedCourse = edit.selectedCourse;
  drawn.pickedLesson = edit.pickedLesson;
  drawn.markedYear = markedYearOf(model, edit);
  drawn.pickedYear = pickedYearOf(edit);
}

// The years whose cells may show something else than when they were drawn:
// those whose lessons changed, the marked year when its section-B twins' year
// did, and when the choice changed the years it marked or blinked in, before
// and now.
void findYearsToLook(DrawnEditor& drawn, const TimetableModel& model, const EditState& edit) {
  std::vector<std::uint8_t>& years = drawn.yearsToLook;
  years.assign(static_cast<std::size_t>(std::max<int>(model.yearCount, 0)) + 1, 0);
  const auto look = [&](int year) {
    if (year >= 1 && year <= model.yearCount) years[static_cast<std::size_t>(year)] = 1;
  };
  for (int16 y = 1; y <= model.yearCount; ++y) {
    if (!model.timetable.sameYear(drawn.timetable, y)) look(y);
  }
  // The marks of the marked year follow its twins' year, and its teachers'
  // lessons in any year.
  const Course* marked = findCourse(model, chosenCourse(edit));
  if (marked != nullptr) {
    bool anyChanged = false;
    for (std::uint8_t y : years) anyChanged = anyChanged || y != 0;
    if (anyChanged) look(marked->yearA);
  }
  if (!sameChoice(drawn, edit)) {
    look(drawn.markedYear);
    look(drawn.pickedYear);
    look(markedYearOf(model, edit));
    look(pickedYearOf(edit));
  }
}

// Whether a cell of the years to look at shows something else than drawn;
// with `draw`, every such cell drawn again and its look kept.
bool gridsChange(TextScreen& screen, const TimetableModel& model, const EditState& edit, DrawnEditor& drawn,
                 bool draw) {
  const int16 markedYear = markedYearOf(model, edit);
  if (markedYear >= 1 && markedYear <= model.yearCount && drawn.yearsToLook[static_cast<std::size_t>(markedYear)] != 0) {
    checkMarkedYear(model, edit, drawn.placements);
  } else {
    drawn.placements.year = 0;  // no marks to look at
  }
  bool changed = false;
  for (int16 y = 1; y <= model.yearCount; ++y) {
    if (drawn.yearsToLook[static_cast<std::size_t>(y)] == 0) continue;
    forEachCellOf(model, y, [&](Section section, Slot slot, std::size_t index) {
      const std::int32_t look = cellLook(model, edit, section, slot, drawn.placements);
      if (look == drawn.cellLooks[index] || (changed && !draw)) return;
      changed = true;
      if (!draw) return;
      drawGridCell(screen, model, edit, section, slot, markOf(look));
      drawn.cellLooks[index] = look;
    });
    if (changed && !draw) return true;
  }
  return changed;
}

void drawWhole(TextScreen& screen, const TimetableModel& model, const EditState& edit, DrawnEditor& drawn) {
  drawEditor(screen, model, edit);
  drawn.known = true;
  drawn.rows = screen.rows();
  drawn.yearCount = model.yearCount;
  drawn.hourCount = model.hourCount;
  drawn.dayCount = model.dayCount;
  drawn.courseCount = model.courseCount;
  drawn.courses = model.courses;
  drawn.teachers = model.teachers;
  drawn.dialogueRow = edit.dialogueRow;
  drawn.helpShown = edit.helpShown;
  drawn.weekShown = edit.weekShown;
  drawn.weekTeacher = edit.weekTeacher;
  drawn.weekFirstHour = edit.weekFirstHour;
  drawn.statusShown = edit.statusShown;
  drawn.notice = edit.notice;
  drawn.mode = edit.mode;
  drawn.cursorRow = screen.cursorRow();
  drawn.cursorColumn = screen.cursorColumn();
  courseLooksOf(model, edit, drawn.courseLooks);
  cellLooksOf(model, edit, drawn);
  rememberChoice(drawn, model, edit);
  drawn.generation = screen.buffer().generation;
}

}  // namespace

void drawEditorChanges(TextScreen& screen, const TimetableModel& model, const EditState& edit, DrawnEditor& drawn) {
  if (!sameWhole(drawn, screen, model, edit) || drawnWholeAlways(model, edit)) {
    drawWhole(screen, model, edit, drawn);
    return;
  }
  courseLooksOf(model, edit, drawn.newCourseLooks);
  findYearsToLook(drawn, model, edit);
  // The choice shows in words after the mode; the status line comes with
  // the first press, and goes only with a screen drawn whole.
  const bool statusChanged =
      edit.statusShown && (!drawn.statusShown || drawn.mode != edit.mode || !sameChoice(drawn, edit));
  if (edit.helpShown || edit.weekShown || !edit.notice.text.empty()) {
    // The boxes and the notice cover other parts: when anything under them
    // changed, drawn whole, in their order.
    if (statusChanged || drawn.newCourseLooks != drawn.courseLooks || gridsChange(screen, model, edit, drawn, false)) {
      drawWhole(screen, model, edit, drawn);
      return;
    }
  } else {
    for (std::size_t k = 0; k < drawn.courseLooks.size(); ++k) {
      if (drawn.newCourseLooks[k] != drawn.courseLooks[k]) drawCourseListRow(screen, model, edit, int(k) + 1);
    }
    gridsChange(screen, model, edit, drawn, true);
    if (statusChanged) {
      // Where drawEditor leaves the cursor once the status line shows.
      drawStatusRow(screen, model, edit);
      drawn.cursorRow = screen.cursorRow();
      drawn.cursorColumn = screen.cursorColumn();
    }
    std::swap(drawn.courseLooks, drawn.newCourseLooks);
    drawn.mode = edit.mode;
    drawn.statusShown = edit.statusShown;
  }
  rememberChoice(drawn, model, edit);
  if (drawn.cursorColumn <= screenColumns) screen.moveCursor(drawn.cursorRow, drawn.cursorColumn);
  screen.setColour(layout::restingForeground, layout::restingBackground);
  drawn.generation = screen.buffer().generation;
}

}  // namespace orario
