// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cell_position.h"
#include "model/timetable_model.h"
#include "screen/attribute.h"
#include "screen/screen_buffer.h"

namespace orario {

// Where everything stands on the screen, in what colours, and the mapping
// between screen positions and slots. The drawing, every single-cell redraw,
// the press dispatch, the status line, the dialogues and the dump place
// themselves by these and nothing else.
namespace layout {

// The console: 80 columns by 25 rows, or 50 for a timetable 25 cannot hold.
constexpr int shortConsoleRows = 25;
constexpr int tallConsoleRows = 50;

// A course name always takes three columns: the name, then blanks.
constexpr int nameWidth = courseNameLength;

// --- The menu: the title banner, then four buttons of three rows, in columns 1-16.
constexpr int menuFirstColumn = 1;
constexpr int menuWidth = 16;
constexpr int menuLastColumn = menuFirstColumn + menuWidth - 1;
constexpr int bannerTopRow = 1;
constexpr int bannerForeground = colour::yellow, bannerBackground = colour::blue;

struct Button {
  int topRow;
  std::string_view label;  // menuWidth columns, on the middle row
  constexpr int labelRow() const { return topRow + 1; }
  constexpr int bottomRow() const { return topRow + 2; }
};
constexpr Button loadButton{8, "   Leggi File   "};
constexpr Button saveButton{12, "   Salva File   "};
constexpr Button deleteButton{16, "    Cancella    "};
constexpr Button abandonButton{20, "    Rinuncia    "};
constexpr std::array<Button, 4> buttons = {loadButton, saveButton, deleteButton, abandonButton};
constexpr int buttonForeground = colour::white, buttonBackground = colour::cyan;

// --- The course list: its title on row 1, course k on row k + 1.
constexpr int courseListTitleRow = 1;
constexpr int courseListColumn = 19;   // the title's first column; a blank before each name
constexpr int courseNameColumn = 20;   // nameWidth columns
constexpr int courseCountColumn = 25;  // the hours left, two columns
constexpr int courseListColour = colour::white;
constexpr int courseRow(int course) { return course + 1; }
constexpr int courseOnRow(int row) { return row - 1; }

// --- The week grids of sections A and B, side by side: day letters on row
// 1, then a block of hourCount + 2 rows per year (a frame line, one row per
// hour, a frame line). A day takes a cell of three columns and a frame column.
constexpr int dayHeaderRow = 1;
constexpr int firstBlockTopRow = 2;
constexpr int dayPitch = 4;
constexpr int sectionDistance = 26;  // columns from a section-A cell to its section-B twin
constexpr int frameColourA = colour::lightCyan, frameColourB = colour::cyan;
constexpr int frameColumnA = 30;

}  // namespace layout

// Left frame column of a section's grid: 30 for A, 56 for B.
constexpr int frameColumn(Section section) {
  return section == Section::A ? layout::frameColumnA : layout::frameColumnA + layout::sectionDistance;
}
// The first of the cell's three columns.
constexpr int cellColumn(Section section, int day) { return frameColumn(section) + 1 + layout::dayPitch * (day - 1); }

namespace layout {

// Presses on section A count in columns 31-53 and rows 3 to the grids' last row - 1.
constexpr int gridPressFirstColumn = cellColumn(Section::A, 1);
constexpr int gridPressLastColumn = cellColumn(Section::A, dayCountOfWeek) + nameWidth - 1;
constexpr int gridPressFirstRow = firstBlockTopRow + 1;

// A free cell's mark: three full blocks on black, light green where the
// lesson may go, light red where its section-B twin is taken, light
// magenta where one of the course's teachers is in another class or cannot
// teach then.
constexpr std::string_view freeCellMark = "\xDB\xDB\xDB";
constexpr int freeMarkColour = colour::lightGreen;
constexpr int twinTakenMarkColour = colour::lightRed;
constexpr int teacherBusyMarkColour = colour::lightMagenta;

// --- Row 25, whatever the console height: the status line in its first
// 16 columns, the file dialogues over its first 29.
constexpr int statusRow = 25;
constexpr int statusColumn = 1;
constexpr int statusWidth = 16;
constexpr int statusForeground = colour::yellow, statusBackground = colour::blue;
constexpr std::string_view idleLabel = "Nullo";
constexpr std::string_view insertLabel = "Inserimento";
constexpr std::string_view moveLabel = "Spostamento";
// In those two modes the chosen course, its class and its teachers follow
// the label, from a blank after it to the row's end.
constexpr int choiceColumn = statusColumn + statusWidth;
constexpr int choiceForeground = colour::white, choiceBackground = colour::black;

constexpr int dialogueRow = 25;
constexpr int dialogueColumn = 1;
constexpr int dialogueWidth = 29;
constexpr std::string_view fileNamePrompt = "File ? ";
constexpr std::string_view exitQuestion = "Uscita DOS (s/n) ? ";
// Asked before work would be lost: Esc or "Leggi File" with unsaved changes,
// and a save onto a file someone else changed since this run read or wrote it.
constexpr std::string_view unsavedExitQuestion = "Modifiche non salvate: uscire (s/n) ? ";
constexpr std::string_view unsavedLoadQuestion = "Modifiche non salvate: leggere comunque (s/n) ? ";
constexpr std::string_view changedOnDiskQuestion = "File cambiato su disco: sovrascrivere (s/n) ? ";
// After the name of a file a save would replace that is not the one in
// hand: "ALTRO.INP esiste già: sostituirlo (s/n) ? ".
constexpr std::string_view replaceQuestionTail = " esiste già: sostituirlo (s/n) ? ";

// A notice takes the whole of row 25 until the next key or press: white
// on red for a file command that failed, the status line's colours for
// what went well (where a screen dump went).
constexpr int noticeRow = 25;
constexpr int failureNoticeForeground = colour::white, failureNoticeBackground = colour::red;
constexpr int infoNoticeForeground = statusForeground, infoNoticeBackground = statusBackground;

// The help box stands over the grids, from column 29 to the last, on rows
// 2 to 24: within a 25-row screen and above row 25, which is the
// dialogues', on both heights. A double frame, the title in its top line.
constexpr int helpTopRow = 2;
constexpr int helpLeftColumn = 29;
constexpr int helpWidth = screenColumns - helpLeftColumn + 1;
constexpr int helpTextColumn = helpLeftColumn + 2;  // a blank inside the frame
constexpr int helpTextWidth = helpWidth - 4;
constexpr int helpFrameForeground = colour::yellow, helpTextForeground = colour::white;
constexpr int helpBackground = colour::blue;
constexpr std::string_view helpTitle = " Aiuto ";

// The colours every pass of the main loop ends in, and those of the end.
constexpr int restingForeground = colour::white, restingBackground = colour::black;
constexpr int endForeground = colour::lightGrey;
// The cells no part of the editor covers: blank, in the console's own light grey.
constexpr int blankForeground = colour::lightGrey;

// The screen dump holds rows 1 to 25 whatever the console height.
constexpr int dumpRows = 25;

// A label centred in the status line's 16 columns, held without the heap:
// the status line is drawn again at every press.
struct StatusField {
  std::array<char, statusWidth> text;
  std::string_view view() const { return {text.data(), text.size()}; }
};
StatusField statusField(std::string_view label);

}  // namespace layout

// A course name in its three screen columns: the name, then blanks.
std::string nameField(const std::string& name);

// The rows of one year's block: a frame line, the hours, a frame line.
inline int blockRows(const TimetableModel& model) { return model.hourCount + 2; }
// (hourCount + 2) x yearCount + 1: the row of the grids' bottom frame line.
int gridLastRow(const TimetableModel& model);
// The top frame line of a year's block.
inline int blockTopRow(const TimetableModel& model, int year) {
  return layout::firstBlockTopRow + (year - 1) * blockRows(model);
}
// Where a cell of the grids is drawn: its row and the first of its three
// columns. Inline: a pass asks it for every cell it draws again.
inline CellPosition cellPosition(const TimetableModel& model, Section section, const Slot& slot) {
  return CellPosition{int16(blockTopRow(model, slot.year) + slot.hour), int16(cellColumn(section, slot.day))};
}
// The console rows a model needs: 25 or 50, or 0 when even 50 are too few.
int consoleRowsFor(const TimetableModel& model);

struct SlotAtPress {
  bool valid = false;
  Slot slot{};
};

// The section-A slot under a press in the grid's press area. Frame rows and
// frame columns are not valid.
SlotAtPress slotFromScreen(const TimetableModel& model, CellPosition press);

}  // namespace orario
