// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/teacher_week_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/teacher_rules.h"
#include "model/teacher_week.h"
#include "model/week_words.h"
#include "screen/cp437.h"
#include "screen/week_box_layout.h"

namespace orario {

namespace {

// Code page 437's double frame, and the single line between two days.
constexpr char topLeft = '\xC9', topRight = '\xBB', bottomLeft = '\xC8', bottomRight = '\xBC';
constexpr char horizontal = '\xCD', vertical = '\xBA', dayLine = '\xB3';

// Each write sets its own colours and position, so calls depend on their order only where they
// cover the same cells.
void writeAt(TextScreen& screen, int row, int column, int foreground, int background, std::string_view text) {
  screen.setColour(foreground, background);
  screen.moveCursor(row, column);
  screen.writeText(text);
}

// Code page 437 text in `width` columns, centred, cut at the end.
std::string centred(std::string text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return text.substr(0, w);
  const std::size_t before = (w - text.size()) / 2;
  return std::string(before, ' ') + text + std::string(w - text.size() - before, ' ');
}

std::string counted(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// An arrow in the hours' column where a press shows more hours.
std::string scrollMark(bool more, char arrow) {
  return more ? centred(std::string(1, arrow), layout::weekHourLabelWidth) : "";
}

// A frame line with `left` after its corner and `right` before the other.
std::string frameLine(char first, char last, const std::string& left, const std::string& right) {
  const auto inner = static_cast<std::size_t>(layout::weekWidth - 2);
  std::string line(inner, horizontal);
  // Starts at index 1, which keeps one cell of the line after the corner. As many characters are
  // replaced as are put in, so the line keeps its width; a long `left` is cut.
  line.replace(1, std::min(left.size(), inner - 1), left.substr(0, inner - 1));
  // `right` is left out whole when it does not fit. With an inner width of 20 and a `left` of 10,
  // a `right` of 7 still goes in (7 + 2 + 10 = 19) and starts at index 12, leaving one line cell
  // between the two and one before the corner.
  if (right.size() + 2 + left.size() < inner) line.replace(inner - 1 - right.size(), right.size(), right);
  return first + line + last;
}

// Inside the frame on a row: blank, the frame's sides, the label of the
// hour column.
void drawRowFrame(TextScreen& screen, int row, const std::string& label) {
  const std::string side(1, vertical);
  writeAt(screen, row, layout::weekLeftColumn, layout::weekFrameForeground, layout::weekBackground, side);
  // This fill wipes the row, so whatever belongs in the day cells must be drawn after
  // drawRowFrame.
  writeAt(screen, row, layout::weekLeftColumn + 1, layout::weekTextForeground, layout::weekBackground,
          std::string(static_cast<std::size_t>(layout::weekWidth - 2), ' '));
  writeAt(screen, row, layout::weekHourLabelColumn, layout::weekFrameForeground, layout::weekBackground, label);
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    writeAt(screen, row, weekCellColumn(day) - 1, layout::weekFrameForeground, layout::weekBackground,
            std::string(1, dayLine));
  }
  writeAt(screen, row, layout::weekLeftColumn + layout::weekWidth - 1, layout::weekFrameForeground,
          layout::weekBackground, side);
}

// One hour of one day: the lesson ("2ª A MAT", a "+" after it when the
// teacher has more than one then), the shade where the teacher cannot
// teach, and the conflict colour where both or two lessons meet.
void drawHour(TextScreen& screen, const TimetableModel& model, int teacher, int day, int hour, int row) {
  // Indexed without a test: drawTeacherWeekBox has already returned for a teacher out of range.
  const Teacher& t = model.teachers[static_cast<std::size_t>(teacher)];
  const std::vector<TaughtLesson> lessons = lessonsAt(model, teacher, day, hour);
  const bool off = unavailableAt(t, day, hour);
  const int column = weekCellColumn(day);
  if (lessons.empty()) {
    // A free hour the teacher could teach stays as drawRowFrame left it, blank.
    if (!off) return;
    writeAt(screen, row, column, layout::weekUnavailableForeground, layout::weekBackground,
            std::string(static_cast<std::size_t>(layout::weekCellWidth), layout::weekUnavailableShade));
    return;
  }
  const TaughtLesson& first = lessons.front();
  const Course* course = findCourse(model, first.course);
  // Only the class is converted; the course name is already in code page 437.
  std::string text = cp437Text(className(first.year) + " ") + (course != nullptr ? course->name : "");
  // Cuts or pads to one column less than the cell, so the last column is kept for the "+". In a
  // cell of 11 columns, the 8 characters of "2ª A MAT" get two blanks before it.
  text.resize(static_cast<std::size_t>(layout::weekCellWidth - 1), ' ');
  text += lessons.size() > 1 ? '+' : ' ';
  // There is at least one lesson at this point, so an hour off is enough to make a conflict.
  const bool conflict = off || lessons.size() > 1;
  writeAt(screen, row, column, conflict ? layout::weekConflictForeground : layout::weekLessonForeground,
          conflict ? layout::weekConflictBackground : layout::weekLessonBackground, text);
}

// "Settimana: 12 ore, 2 buche; 2 lezioni in conflitto", the box's line for
// the week.
std::string weekSummary(const TimetableModel& model, int teacher) {
  const TeacherWeek week = teacherWeek(model, teacher);
  std::vector<TeacherConflict> conflicts = teacherConflicts(model);
  // teacherConflicts covers the whole timetable; the other teachers' entries must go before the
  // lessons are counted.
  std::erase_if(conflicts, [teacher](const TeacherConflict& c) { return c.teacher != teacher; });
  const auto inConflict = static_cast<int>(lessonsInConflict(conflicts));
  const std::string conflictWords =
      inConflict == 0 ? "nessun conflitto" : counted(inConflict, "lezione in conflitto", "lezioni in conflitto");
  return "Settimana: " + counted(week.hours, "ora", "ore") + ", " + counted(week.gaps, "buca", "buche") + "; " +
         conflictWords;
}

}  // namespace

void drawTeacherWeekBox(TextScreen& screen, const TimetableModel& model, const EditState& edit) {
  const int teacher = edit.weekTeacher;
  if (teacher < 0 || teacher >= int(model.teachers.size())) return;
  const Teacher& t = model.teachers[static_cast<std::size_t>(teacher)];
  const int shown = weekShownHours(model);
  // The hour the rows really start from, which may differ from the stored one. onWeekPress gets
  // its starting hour from the same function, so scrolling goes on from what is on the screen.
  const int firstHour = weekFirstHourShown(model, edit.weekFirstHour);
  const bool scrolls = model.hourCount > shown;

  // Teachers are indexed from 0 but shown from 1: index 0 of 5 reads "(1 di 5)".
  const std::string title = " " + cp437Text(t.name) + " (" + std::to_string(teacher + 1) + " di " +
                            std::to_string(model.teachers.size()) + ") ";
  // With 8 rows, 12 hours and firstHour 3 this reads " ore 3-10 di 12 ". frameLine drops it when
  // the teacher's name leaves too little room.
  const std::string range = scrolls ? " ore " + std::to_string(firstHour) + "-" +
                                          std::to_string(firstHour + shown - 1) + " di " +
                                          std::to_string(model.hourCount) + " "
                                    : "";
  writeAt(screen, layout::weekTopRow, layout::weekLeftColumn, layout::weekFrameForeground, layout::weekBackground,
          frameLine(topLeft, topRight, title, range));

  const bool moreAbove = scrolls && firstHour > 1;
  // The row of day names has no hour label, so its label column carries the upward arrow.
  drawRowFrame(screen, layout::weekDayNameRow, scrollMark(moreAbove, layout::weekScrollUp));
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    writeAt(screen, layout::weekDayNameRow, weekCellColumn(day), layout::weekFrameForeground, layout::weekBackground,
            centred(cp437Text(dayHeading(day)), layout::weekCellWidth));
  }
  for (int i = 0; i < shown; ++i) {
    const int hour = firstHour + i;
    const int row = layout::weekFirstHourRow + i;
    // Keeps the part of the hour's name before its first blank, "2ª" from "2ª ora".
    std::string label = cp437Text(hourName(hour).substr(0, hourName(hour).find(' ')));
    // Right-aligns the label, measured after conversion so that bytes are columns. The max keeps a
    // label wider than the column from giving a negative count, which the cast would make
    // enormous.
    label.insert(0, static_cast<std::size_t>(std::max(0, layout::weekHourLabelWidth - int(label.size()))), ' ');
    drawRowFrame(screen, row, label);
    for (int day = 1; day <= dayCountOfWeek; ++day) drawHour(screen, model, teacher, day, hour, row);
  }

  const TeacherWeek week = teacherWeek(model, teacher);
  // True while the last row shown is not the last hour: with 8 rows and 12 hours, firstHour 3 ends
  // at 10 and gets the arrow, firstHour 5 ends at 12 and does not.
  const bool moreBelow = scrolls && firstHour + shown - 1 < model.hourCount;
  drawRowFrame(screen, weekHoursTaughtRow(model), scrollMark(moreBelow, layout::weekScrollDown));
  drawRowFrame(screen, weekGapsRow(model), "");
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    const TeacherDay& today = week.days[static_cast<std::size_t>(day)];
    // "libero" needs both no lessons and a day wholly off; a day that merely has no lessons reads
    // "0 ore". dayText in the one-line week is looser and says "libero" for any day without hours.
    const bool free = today.hours == 0 && dayOff(t, day);
    writeAt(screen, weekHoursTaughtRow(model), weekCellColumn(day), layout::weekTextForeground,
            layout::weekBackground,
            centred(free ? "libero" : counted(today.hours, "ora", "ore"), layout::weekCellWidth));
    writeAt(screen, weekGapsRow(model), weekCellColumn(day), layout::weekTextForeground, layout::weekBackground,
            centred(counted(today.gaps, "buca", "buche"), layout::weekCellWidth));
  }
  const int totalRow = weekTotalRow(model);
  drawRowFrame(screen, totalRow, "");
  // Blanks the interior a second time to remove the day lines drawRowFrame has just drawn, because
  // the summary runs across all the day columns. The frame's sides lie outside this fill and stay.
  writeAt(screen, totalRow, layout::weekLeftColumn + 1, layout::weekTextForeground, layout::weekBackground,
          std::string(static_cast<std::size_t>(layout::weekWidth - 2), ' '));
  writeAt(screen, totalRow, layout::weekHourLabelColumn, layout::weekTextForeground, layout::weekBackground,
          weekSummary(model, teacher));
  writeAt(screen, weekBottomRow(model), layout::weekLeftColumn, layout::weekFrameForeground, layout::weekBackground,
          frameLine(bottomLeft, bottomRight, cp437Text(" Pag Su, Pag Giù: altro docente "), " Esc o V: chiude "));
}

}  // namespace orario
