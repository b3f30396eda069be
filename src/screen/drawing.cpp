// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/drawing.h"

#include <algorithm>
#include <array>
#include <string>

#include "screen/layout.h"

namespace orario {

namespace {

// Code page 437 text: the frame lines of one section's grid, 25 columns each.
std::string frameLine(char left, char middle, char right, char fill) {
  // One left end, then six fields of 3 cells, each closed by one more character: 1 + 6 * (3 + 1) =
  // 25 columns.
  std::string line(1, left);
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    line += std::string(layout::nameWidth, fill);
    line += day < dayCountOfWeek ? middle : right;
  }
  return line;
}

// Built once and shared by every block of both grids.
const std::string topLine = frameLine('\xD5', '\xD1', '\xB8', '\xCD');
const std::string lessonLine = frameLine('\xB3', '\xB3', '\xB3', ' ');
const std::string bottomLine = frameLine('\xD4', '\xCF', '\xBE', '\xCD');
// Each letter stands over the middle of its day's 3-cell field: the first field covers offsets 1
// to 3, its letter is at 2.
constexpr const char* dayHeader = "  L   M   M   G   V   S";

// "Orario Scolastico": a large O and S in half blocks, the rest of the two
// words below them.
constexpr std::array<const char*, 6> titleBanner = {
    " \xDE\xDF\xDF\xDF\xDF\xDD  \xDE\xDF\xDF\xDF\xDF\xDF ",
    " \xDE    \xDD  \xDE\xDC\xDC\xDC\xDC\xDC ",
    " \xDE    \xDD       \xDD ",
    " \xDE\xDC\xDC\xDC\xDC\xDD  \xDC\xDC\xDC\xDC\xDC\xDD ",
    "  rario         ",
    "       colastico",
};


// Writes the name alone. A name shorter than the field leaves the other cells as they were, so the
// empty grid has to be drawn first.
void drawLesson(TextScreen& screen, const TimetableModel& model, Section section, const Slot& slot) {
  const Course* course = findCourse(model, courseAt(model, slot, section));
  if (course == nullptr) return;  // free, or a number no course has
  const CellPosition at = cellPosition(model, section, slot);
  screen.writeAt(at.row, at.column, course->colour, screen.background(), course->name);
}

// One block for each year, from its top line at row top to its bottom line at top + hourCount + 1,
// with hour h on row top + h. With 4 hours a block takes 6 rows.
void drawSectionGrid(TextScreen& screen, const TimetableModel& model, Section section) {
  const int frame = frameColumn(section);
  screen.setColour(frameColour(section));
  screen.moveCursor(layout::dayHeaderRow, frame);
  screen.writeText(dayHeader);
  for (int year = 1; year <= model.yearCount; ++year) {
    const int top = blockTopRow(model, year);
    screen.moveCursor(top, frame);
    screen.writeText(topLine);
    for (int h = 1; h <= model.hourCount; ++h) {
      screen.moveCursor(top + h, frame);
      screen.writeText(lessonLine);
    }
    screen.moveCursor(top + model.hourCount + 1, frame);
    screen.writeText(bottomLine);
  }
}

}  // namespace

void drawCourseListTitle(TextScreen& screen) {
  screen.setColour(layout::courseListColour);
  screen.moveCursor(layout::courseListTitleRow, layout::courseListColumn);
  screen.writeText("Corso Ore");
}

void drawCourseRow(TextScreen& screen, const TimetableModel& model, int k) {
  const Course* course = findCourse(model, k);
  if (course == nullptr) return;
  const int row = layout::courseRow(k);
  // A count of 0 or below turns the row into blanks. They are still written, so that a course
  // whose last hour has been placed disappears from the list.
  const bool listed = course->hoursLeft > 0;
  // Drawn again at every press that changes its hours: no string is built.
  const int background = screen.background();
  screen.writeAt(row, layout::courseListColumn, layout::courseListColour, background, " ");
  std::array<char, layout::nameWidth> name;
  name.fill(' ');
  // The copy stops at the field's 3 cells; a shorter name keeps the blanks filled in above.
  if (listed) std::copy_n(course->name.begin(), std::min(course->name.size(), name.size()), name.begin());
  screen.writeAt(row, layout::courseNameColumn, listed ? course->colour : layout::courseListColour, background,
                 std::string_view(name.data(), name.size()));
  // The count right-aligned at columns 25-26, blanks up to the frame of the
  // grids. A count of five digits reaches the frame's column: on the grids'
  // rows the frame stands there, below them its last digit does.
  const int lastColumn = row <= gridLastRow(model) ? frameColumn(Section::A) - 1 : frameColumn(Section::A);
  // The cells from column 23, just after the name, to lastColumn: 6 beside the grids, 7 below
  // them.
  const std::size_t width = static_cast<std::size_t>(lastColumn - layout::courseNameColumn - layout::nameWidth + 1);
  std::array<char, screenColumns> count;
  count.fill(' ');
  if (listed) {
    const NumberPlaces places = numberPlaces(course->hoursLeft);
    // The first two cells stay blank, which puts the count at column 25 and leaves width - 2
    // places for it: 4 beside the grids, 5 below. There 12345 shows whole, while beside the grids
    // it shows as 1234, with the frame in the next column.
    std::copy_n(places.text.begin(), std::min(places.size, width - 2), count.begin() + 2);
  }
  screen.writeAt(row, layout::courseNameColumn + layout::nameWidth, layout::courseListColour, background,
                 std::string_view(count.data(), width));
}

void drawGrids(TextScreen& screen, const TimetableModel& model) {
  drawSectionGrid(screen, model, Section::A);
  drawSectionGrid(screen, model, Section::B);
}

void drawLessons(TextScreen& screen, const TimetableModel& model) {
  for (const Section section : {Section::A, Section::B}) {
    for (int year = 1; year <= model.yearCount; ++year) {
      for (int day = 1; day <= model.dayCount; ++day) {
        for (int hour = 1; hour <= model.hourCount; ++hour) {
          // Free slots draw nothing, so this does not wipe a lesson that was removed; drawing the
          // grids again does.
          drawLesson(screen, model, section, Slot{int16(year), int16(day), int16(hour)});
        }
      }
    }
  }
  // Set after the loops, because drawLesson takes its background from the screen's current one.
  screen.setColour(layout::restingForeground, layout::restingBackground);
}

void drawMenu(TextScreen& screen) {
  screen.moveCursor(layout::bannerTopRow, layout::menuFirstColumn);
  screen.setColour(layout::bannerForeground, layout::bannerBackground);
  for (const char* line : titleBanner) screen.writeLine(line);
  screen.setColour(layout::buttonForeground, layout::buttonBackground);
  // A full-width blank row above and below the label, in the button's colours, makes each button
  // three rows high.
  const std::string blanks(layout::menuWidth, ' ');
  for (const layout::Button& button : layout::buttons) {
    // Each button is placed by its own topRow, so the rows between buttons are not written here.
    screen.moveCursor(button.topRow, layout::menuFirstColumn);
    screen.writeLine(blanks);
    screen.writeLine(button.label);
    screen.writeLine(blanks);
  }
  screen.setColour(layout::restingForeground, layout::restingBackground);
}

}  // namespace orario
