// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/drawn_editor.h"

#include <algorithm>
#include <cstring>

#include "editing/editor_drawing.h"
#include "editing/editor_regions.h"
#include "screen/layout.h"

namespace orario {

namespace {

// Names of a few characters, compared where they stand: asked of every
// course on every pass, the library's compare costs more than the names.
bool sameName(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  switch (n) {
    case 3: if (p[2] != q[2]) return false; [[fallthrough]];
    case 2: if (p[1] != q[1]) return false; [[fallthrough]];
    case 1: return p[0] == q[0];
    case 0: return true;
    default: return a == b;
  }
}

bool sameButHours(const CourseTable& a, const CourseTable& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const int differs = (a[k].yearA ^ b[k].yearA) | (a[k].yearB ^ b[k].yearB) | (a[k].colour ^ b[k].colour);
    if (differs != 0 || !sameName(a[k].name, b[k].name)) {
      return false;
    }
  }
  return true;
}

// Row 25 as the dialogues left it, compared as bytes: a cell is two.
bool sameCells(const DialogueRow& a, const DialogueRow& b) {
  static_assert(sizeof(Cell) == 2);
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

bool sameWhole(const DrawnEditor& drawn, const TextScreen& screen, const TimetableModel& model, const EditState& edit) {
  return drawn.known && drawn.generation == screen.buffer().generation && drawn.rows == screen.rows() &&
         drawn.yearCount == model.yearCount && drawn.hourCount == model.hourCount &&
         drawn.dayCount == model.dayCount && drawn.courseCount == model.courseCount &&
         drawn.helpShown == edit.helpShown && (drawn.statusShown == edit.statusShown || edit.statusShown) &&
         drawn.weekShown == edit.weekShown && drawn.weekTeacher == edit.weekTeacher &&
         drawn.weekFirstHour == edit.weekFirstHour &&
         drawn.notice.failure == edit.notice.failure && drawn.notice.text == edit.notice.text &&
         sameCells(drawn.dialogueRow, edit.dialogueRow) && sameButHours(drawn.courses, model.courses) &&
         drawn.teachers == model.teachers;
}

bool longNames(const TimetableModel& model) {
  for (const Course& c : model.courses) {
    if (c.name.size() > static_cast<std::size_t>(layout::nameWidth)) return true;
  }
  return false;
}

// Where the parts' own drawing would not stay within their cells: names
// longer than their field (those of the whole screen last drawn, once
// sameWhole holds), a picked-up lesson off the grid's cells. Such a screen
// is drawn whole on every pass.
bool drawnWholeAlways(const DrawnEditor& drawn, const TimetableModel& model, const EditState& edit) {
  if (drawn.longNames) return true;
  if (edit.mode != EditMode::Move) return false;
  const Slot& s = edit.pickedLesson.slot;
  return s.year < 1 || s.year > model.yearCount || s.day < 1 || s.day > dayCountOfWeek || s.hour < 1 ||
         s.hour > model.hourCount;
}

// A cell's look: the course shown, or the mark shifted, or the blinking course added.
constexpr int markShift = 16;
constexpr std::int32_t blinkingLook = 1 << 20;

GridCellLook gridCellLook(std::int32_t look) {
  if (look >= blinkingLook) return {.blinking = int16(look - blinkingLook)};
  if (look >= (1 << markShift)) return {.mark = FreeMark(look >> markShift)};
  return {.shown = int16(look)};
}

std::size_t cellCount(const TimetableModel& model) {
  return 2u * dayCountOfWeek * static_cast<std::size_t>(std::max<int>(model.yearCount, 0)) *
         static_cast<std::size_t>(std::max<int>(model.hourCount, 0));
}

// Which cells of a day forEachLookOf looks at: section A's, section B's.
constexpr unsigned cellsOfA = 1, cellsOfB = 2;

// Calls `each(section, slot, index, look)` for the cells of the year's
// block that `sectionsOf(day)` names, in the order of the looks. A cell's
// look is what it shows, as one number: the course whose name blinks there,
// or the course shown (0 for none, or a number no course has) and the
// free-cell mark, from the placements of the marked course's year.
template <typename Sections, typename Each>
void forEachLookOf(const TimetableModel& model, const EditState& edit, const YearPlacements& placements, int16 year,
                   Sections sectionsOf, Each each) {
  const std::size_t perDay = 2u * static_cast<std::size_t>(std::max<int>(model.hourCount, 0));
  const std::size_t first = perDay * dayCountOfWeek * static_cast<std::size_t>(year - 1);
  const int16 blinking = edit.mode == EditMode::Move && edit.pickedLesson.slot.year == year &&
                                 findCourse(model, edit.pickedLesson.course) != nullptr
                             ? edit.pickedLesson.course
                             : int16(0);
  const int lastCourse = std::min<int>(model.courseCount, static_cast<int>(model.courses.size()) - 1);
  // 1 ... lastCourse in one unsigned compare.
  const auto shown = [lastCourse](int16 k) {
    return static_cast<unsigned>(k - 1) < static_cast<unsigned>(std::max(lastCourse, 0)) ? k : int16(0);
  };
  const int tableHours = std::min<int>(model.hourCount, model.timetable.hours());
  const bool marks = placements.year == year;
  constexpr int a = static_cast<int>(Section::A), b = static_cast<int>(Section::B);
  for (int d = 1; d <= dayCountOfWeek; ++d) {
    const unsigned sections = sectionsOf(d);
    if (sections == 0) continue;
    const int16* cells = d <= model.dayCount ? model.timetable.dayCells(year, d) : nullptr;
    const int hoursInTable = cells != nullptr ? tableHours : 0;
    // The hour of the day where the picked-up lesson blinks, 0 for none.
    const int blinkingHour = blinking != 0 && edit.pickedLesson.slot.day == d ? edit.pickedLesson.slot.hour : 0;
    std::size_t index = first + perDay * static_cast<std::size_t>(d - 1);
    for (int h = 1; h <= model.hourCount; ++h, index += 2) {
      const Slot slot{year, int16(d), int16(h)};
      const int16* hour = h <= hoursInTable ? cells + h * Timetable::sections : nullptr;
      if ((sections & cellsOfA) != 0) {
        const int16 shownA = hour != nullptr ? shown(hour[a]) : int16(0);
        std::int32_t look = shownA;
        if (h == blinkingHour) {
          look = blinkingLook + blinking;
        } else if (shownA == 0 && marks) {
          look = std::int32_t(freeMark(model, placements, slot)) << markShift;
        }
        each(Section::A, slot, index, look);
      }
      if ((sections & cellsOfB) != 0) {
        each(Section::B, slot, index + 1, std::int32_t(hour != nullptr ? shown(hour[b]) : int16(0)));
      }
    }
  }
}

void courseLooksOf(const TimetableModel& model, const EditState& edit, std::vector<std::int32_t>& looks) {
  looks.resize(static_cast<std::size_t>(std::max<int>(model.courseCount, 0)));
  // The courses the table holds, read in place; the rest have no hours.
  const int held = std::min<int>(model.courseCount, static_cast<int>(model.courses.size()) - 1);
  int k = 1;
  for (; k <= held; ++k) looks[static_cast<std::size_t>(k - 1)] = model.courses[static_cast<std::size_t>(k)].hoursLeft;
  for (; k <= model.courseCount; ++k) looks[static_cast<std::size_t>(k - 1)] = 0;
  if (edit.mode == EditMode::Insert && edit.selectedCourse >= 1 && edit.selectedCourse <= model.courseCount) {
    looks[static_cast<std::size_t>(edit.selectedCourse - 1)] += 1 << 16;
  }
}

void cellLooksOf(const TimetableModel& model, const EditState& edit, DrawnEditor& drawn) {
  drawn.cellLooks.resize(cellCount(model));
  checkMarkedYear(model, edit, drawn.placements);
  for (int16 y = 1; y <= model.yearCount; ++y) {
    forEachLookOf(
        model, edit, drawn.placements, y, [](int) { return cellsOfA | cellsOfB; },
        [&](Section, Slot, std::size_t index, std::int32_t look) { drawn.cellLooks[index] = look; });
  }
}

// Why a year's cells are looked at (DrawnEditor::yearsToLook).
constexpr std::uint8_t lessonsChanged = 1, wholeYear = 2;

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
// those whose lessons changed, on the days they changed; and whole, the
// marked year when any lesson did (its marks follow its section-B twins' year
// and its teachers' lessons in any year), and when the choice changed the
// years it marked or blinked in, before and now.
void findYearsToLook(DrawnEditor& drawn, const TimetableModel& model, const EditState& edit) {
  std::vector<std::uint8_t>& years = drawn.yearsToLook;
  years.assign(static_cast<std::size_t>(std::max<int>(model.yearCount, 0)) + 1, 0);
  const auto look = [&](int year) {
    if (year >= 1 && year <= model.yearCount) years[static_cast<std::size_t>(year)] |= wholeYear;
  };
  for (int16 y = 1; y <= model.yearCount; ++y) {
    if (!model.timetable.sameYear(drawn.timetable, y)) years[static_cast<std::size_t>(y)] = lessonsChanged;
  }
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
// with `draw`, every such cell drawn again and its look kept. A template
// argument: the drawing pass tests it in no cell.
template <bool draw>
bool gridsChange(TextScreen& screen, const TimetableModel& model, const EditState& edit, DrawnEditor& drawn) {
  const int16 markedYear = markedYearOf(model, edit);
  if (markedYear >= 1 && markedYear <= model.yearCount && drawn.yearsToLook[static_cast<std::size_t>(markedYear)] != 0) {
    checkMarkedYear(model, edit, drawn.placements);
  } else {
    drawn.placements.year = 0;  // no marks to look at
  }
  bool changed = false;
  for (int16 y = 1; y <= model.yearCount; ++y) {
    const std::uint8_t why = drawn.yearsToLook[static_cast<std::size_t>(y)];
    if (why == 0) continue;
    // A day whose lessons stand as drawn shows section A's marks and blinking changed at most.
    const auto sectionsOf = [&](int day) {
      const bool dayChanged = (why & lessonsChanged) != 0 && !model.timetable.sameDay(drawn.timetable, y, day);
      if (dayChanged) return cellsOfA | cellsOfB;
      return (why & wholeYear) != 0 ? cellsOfA : 0u;
    };
    forEachLookOf(model, edit, drawn.placements, y, sectionsOf, [&](Section section, Slot slot, std::size_t index, std::int32_t look) {
      if constexpr (draw) {
        if (look == drawn.cellLooks[index]) return;
        changed = true;
        drawGridCell(screen, model, section, slot, gridCellLook(look));
        drawn.cellLooks[index] = look;
      } else {
        changed = changed || look != drawn.cellLooks[index];
      }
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
  drawn.longNames = longNames(model);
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
  if (!sameWhole(drawn, screen, model, edit) || drawnWholeAlways(drawn, model, edit)) {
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
    if (statusChanged || drawn.newCourseLooks != drawn.courseLooks || gridsChange<false>(screen, model, edit, drawn)) {
      drawWhole(screen, model, edit, drawn);
      return;
    }
  } else {
    for (std::size_t k = 0; k < drawn.courseLooks.size(); ++k) {
      if (drawn.newCourseLooks[k] != drawn.courseLooks[k]) drawCourseListRow(screen, model, edit, int(k) + 1);
    }
    gridsChange<true>(screen, model, edit, drawn);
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
