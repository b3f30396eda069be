#pragma once

#include "model/timetable_model.h"

namespace orario {

// Where everything stands on the screen. Every drawing, every single-cell
// redraw and the press-to-slot mapping use these and nothing else.
namespace layout {
constexpr int courseListHeaderColumn = 19;
constexpr int courseNameColumn = 20;
constexpr int courseCountColumn = 25;
constexpr int statusRow = 25;
constexpr int sectionDistance = 26;  // columns from a section-A cell to its section-B twin
constexpr int menuWidth = 16;
}  // namespace layout

// Left frame column of a section's grid: 30 for A, 56 for B.
int frameColumn(Section section);
// The top frame line of a year's block.
int blockTopRow(const TimetableModel& model, int year);
int cellRow(const TimetableModel& model, int year, int hour);
// The first of the cell's three columns.
int cellColumn(Section section, int day);

// A course name in its three screen columns: the name, then blanks.
std::string nameField(const std::string& name);

}  // namespace orario
