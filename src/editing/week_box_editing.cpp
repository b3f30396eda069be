// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/week_box_editing.h"

#include "editing/edit_history.h"
#include "editing/notice.h"
#include "model/availability_change.h"
#include "model/teacher_rules.h"
#include "screen/week_box_layout.h"

namespace orario {

namespace {

// Opens the teacher's week box and answers its keys and presses, keeping its state in the
// weekShown, weekTeacher and weekFirstHour fields of EditState. weekBoxSpotAt first says what a
// press hit; a day name or an hour becomes an availability step, which is applied to the model and
// then recorded in the history, while the arrows only move the first hour. keepWeekTeacher brings
// the box back in line after the list of teachers has changed.
void change(TimetableModel& model, EditState& edit, const AvailabilityChange& step) {
  makeAgain(model, step);
  remember(edit.history, step);
}

}  // namespace

bool openWeekBox(const TimetableModel& model, EditState& edit) {
  if (model.teachers.empty()) {
    showNotice(edit, std::string(noTeacherNotice), false);
    return false;
  }
  const std::vector<int> ofCourse = teachersOf(model, chosenCourse(edit));
  edit.weekShown = true;
  // Index 0 exists here, since an empty list has already returned.
  edit.weekTeacher = int16(ofCourse.empty() ? 0 : ofCourse.front());
  edit.weekFirstHour = 1;
  return true;
}

bool onWeekTurnKey(const TimetableModel& model, EditState& edit, const Key& key) {
  const int count = int(model.teachers.size());
  int step = 0;
  if (key.is(KeyName::pageUp) || key.is(KeyName::left)) step = -1;
  if (key.is(KeyName::pageDown) || key.is(KeyName::right)) step = 1;
  // With no teachers a turning key still counts as handled, though nothing moves; any other key
  // gives false.
  if (step == 0 || count == 0) return step != 0;
  // Adding count keeps the sum from going negative, so the turn wraps both ways: of 5 teachers, 0
  // - 1 + 5 gives 4, and 4 + 1 + 5 = 10 gives 0.
  edit.weekTeacher = int16((edit.weekTeacher + step + count) % count);
  return true;
}

bool onWeekPress(TimetableModel& model, EditState& edit, CellPosition press) {
  const WeekBoxSpot spot = weekBoxSpotAt(model, edit.weekFirstHour, press);
  const int teacher = edit.weekTeacher;
  const bool known = teacher >= 0 && teacher < int(model.teachers.size());
  const int first = weekFirstHourShown(model, edit.weekFirstHour);
  switch (spot.kind) {
    case WeekBoxSpot::Kind::outside:
      return false;
    case WeekBoxSpot::Kind::inside:
      return true;
    case WeekBoxSpot::Kind::dayName:
      if (known) change(model, edit, dayToggle(model, teacher, spot.day));
      return true;
    case WeekBoxSpot::Kind::hour:
      // A press on an hour beyond the timetable's last is swallowed without a change.
      if (known && spot.hour <= model.hourCount) change(model, edit, hourToggle(model, teacher, spot.day, spot.hour));
      return true;
    case WeekBoxSpot::Kind::scrollUp:
      // Moves by a whole boxful from the hour on show; the result goes through weekFirstHourShown
      // before it is stored.
      edit.weekFirstHour = int16(weekFirstHourShown(model, first - weekShownHours(model)));
      return true;
    case WeekBoxSpot::Kind::scrollDown:
      edit.weekFirstHour = int16(weekFirstHourShown(model, first + weekShownHours(model)));
      return true;
  }
  return true;
}

void keepWeekTeacher(const TimetableModel& model, EditState& edit) {
  if (!edit.weekShown) return;
  const int count = int(model.teachers.size());
  // Tested before the clamping below, which would otherwise settle on index 0 of an empty list.
  if (count == 0) {
    edit.weekShown = false;
    return;
  }
  if (edit.weekTeacher >= count) edit.weekTeacher = int16(count - 1);
  if (edit.weekTeacher < 0) edit.weekTeacher = 0;
}

}  // namespace orario
