#pragma once

#include "model/timetable_model.h"

namespace orario {

struct SlotAtPress {
  bool valid = false;
  Slot slot{};
};

// The section-A slot under a press in the grid's press area (columns 31-53,
// rows 3 to the last grid row - 1). Frame rows and frame columns are not valid.
SlotAtPress slotFromScreen(const TimetableModel& model, int row, int column);

// Where the section-B twin of a course's cell at (row, column) is drawn.
int mirrorRow(const TimetableModel& model, int16 course, int row);
int mirrorColumn(int column);

}  // namespace orario
