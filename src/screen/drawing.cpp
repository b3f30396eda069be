#include "screen/drawing.h"

#include <array>
#include <string>

#include "screen/layout.h"

namespace orario {

namespace {

// Code page 437 text: the frame lines of one section's grid, 25 columns each.
std::string frameLine(char left, char middle, char right, char fill) {
  std::string line(1, left);
  for (int day = 1; day <= 6; ++day) {
    line += std::string(3, fill);
    line += day < 6 ? middle : right;
  }
  return line;
}

const std::string topLine = frameLine('\xD5', '\xD1', '\xB8', '\xCD');
const std::string lessonLine = frameLine('\xB3', '\xB3', '\xB3', ' ');
const std::string bottomLine = frameLine('\xD4', '\xCF', '\xBE', '\xCD');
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

constexpr std::array<const char*, 4> buttonLabels = {
    "   Leggi File   ",
    "   Salva File   ",
    "    Cancella    ",
    "    Rinuncia    ",
};

void drawSectionGrid(AppState& state, Section section) {
  TextScreen& screen = state.screen;
  const int frame = frameColumn(section);
  screen.setColour(section == Section::A ? 11 : 3);
  screen.moveCursor(1, frame);
  screen.writeText(dayHeader);
  const int s = state.model.hourCount + 2;
  for (int r = 1; r <= state.gridLastRow - 2; r += s) {
    screen.moveCursor(r + 1, frame);
    screen.writeText(topLine);
    for (int h = 1; h <= state.model.hourCount; ++h) {
      screen.moveCursor(r + 1 + h, frame);
      screen.writeText(lessonLine);
    }
    screen.moveCursor(r + state.model.hourCount + 2, frame);
    screen.writeText(bottomLine);
  }
}

}  // namespace

void drawCourseList(AppState& state) {
  TextScreen& screen = state.screen;
  screen.clearScreen();
  screen.setColour(15);
  screen.moveCursor(1, layout::courseListHeaderColumn);
  screen.writeLine("Corso Ore");
  for (int i = 1; i <= state.model.courseCount; ++i) {
    const Course& course = *findCourse(state.model, i);
    screen.moveCursor(i + 1, layout::courseListHeaderColumn);
    screen.writeText(" ");
    if (course.hoursLeft > 0) {
      screen.setColour(course.colour);
      screen.writeText(nameField(course.name));
      screen.setColour(15);
      screen.writeNumber("  ##", course.hoursLeft);
    }
  }
}

void drawGrids(AppState& state) {
  drawSectionGrid(state, Section::A);
  drawSectionGrid(state, Section::B);
}

void drawLessons(AppState& state) {
  TextScreen& screen = state.screen;
  const TimetableModel& model = state.model;
  for (const Section section : {Section::A, Section::B}) {
    for (int year = 1; year <= model.yearCount; ++year) {
      for (int day = 1; day <= model.dayCount; ++day) {
        for (int hour = 1; hour <= model.hourCount; ++hour) {
          const int16 k = courseAt(model, Slot{int16(year), int16(day), int16(hour)}, section);
          const Course* course = findCourse(model, k);
          if (course == nullptr) continue;  // free, or a number no course has
          screen.moveCursor(cellRow(model, year, hour), cellColumn(section, day));
          screen.setColour(course->colour);
          screen.writeText(course->name);
        }
      }
    }
  }
  screen.setColour(15, 0);
}

void drawMenu(AppState& state) {
  TextScreen& screen = state.screen;
  screen.moveCursor(1, 1);
  screen.setColour(14, 1);
  for (const char* line : titleBanner) screen.writeLine(line);
  screen.writeLine("");
  screen.setColour(15, 3);
  const std::string blanks(layout::menuWidth, ' ');
  for (std::size_t i = 0; i < buttonLabels.size(); ++i) {
    if (i > 0) screen.writeLine("");
    screen.writeLine(blanks);
    screen.writeLine(buttonLabels[i]);
    screen.writeLine(blanks);
  }
  screen.setColour(15, 0);
}

void drawFullScreen(AppState& state) {
  drawCourseList(state);
  drawGrids(state);
  drawLessons(state);
  drawMenu(state);
}

void drawCourseRow(AppState& state, int k) {
  TextScreen& screen = state.screen;
  const Course* course = findCourse(state.model, k);
  if (course == nullptr) return;
  if (course->hoursLeft > 0) {
    screen.setColour(course->colour);
    screen.moveCursor(k + 1, layout::courseNameColumn);
    screen.writeText(nameField(course->name));
    screen.setColour(15);
    screen.moveCursor(k + 1, layout::courseCountColumn);
    screen.writeNumber("##", course->hoursLeft);
  } else {
    screen.moveCursor(k + 1, layout::courseNameColumn);
    screen.writeText("   ");
    screen.moveCursor(k + 1, layout::courseCountColumn);
    screen.writeText("   ");
  }
}

}  // namespace orario
