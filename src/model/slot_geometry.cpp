#include "model/slot_geometry.h"

#include "screen/layout.h"

namespace orario {

SlotAtPress slotFromScreen(const TimetableModel& model, int row, int column) {
  // C++ division truncates toward zero and the remainder takes the sign of
  // the dividend, which is exactly the rule the grid is laid out by.
  const int blockRows = model.hourCount + 2;
  SlotAtPress result{true, {}};
  const int t = row - 3;
  const int year = t / blockRows + 1;
  const int hour = t % blockRows + 1;
  if (hour > model.hourCount || year > model.yearCount) result.valid = false;
  const int u = (column - 31) % 4 + 1;
  int day = 0;
  if (u <= 3) {
    day = (column - 30) / 4 + 1;
  } else {
    result.valid = false;
  }
  if (hour <= 0) result.valid = false;
  result.slot = Slot{int16(year), int16(day), int16(hour)};
  return result;
}

int mirrorRow(const TimetableModel& model, int16 course, int row) {
  const Course* c = findCourse(model, course);
  if (c == nullptr) return row;
  return row + (model.hourCount + 2) * (c->yearB - c->yearA);
}

int mirrorColumn(int column) { return column + layout::sectionDistance; }

}  // namespace orario
