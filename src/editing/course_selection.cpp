// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/course_selection.h"

#include "screen/layout.h"

namespace orario {

// Turns a press on the course list into the course chosen for placing, testing every refusal
// before it writes to edit, so false leaves the state as it was.
bool onCourseListPress(const TimetableModel& model, EditState& edit, const Press& press) {
  const int16 k = int16(layout::courseOnRow(press.cell.row));
  const Course* course = findCourse(model, k);
  if (edit.mode == EditMode::Move || course == nullptr || course->hoursLeft <= 0) return false;
  edit.mode = EditMode::Insert;
  edit.selectedCourse = k;
  return true;
}

}  // namespace orario
