// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/week_box_layout.h"

#include <algorithm>

namespace orario {

// Works out the week box's rows from the model's hour count and turns a press back into what it is
// on. Each row below the hours is counted from the one before, so weekShownHours() moves them all,
// and weekBoxSpotAt() tests against the same rows. With 17 hours shown, the hours taught stand on
// row 21 and the bottom on row 24.
int weekShownHours(const TimetableModel& model) {
  return std::clamp(int(model.hourCount), 0, layout::weekShownHoursMost);
}
int weekHoursTaughtRow(const TimetableModel& model) { return layout::weekFirstHourRow + weekShownHours(model); }
int weekGapsRow(const TimetableModel& model) { return weekHoursTaughtRow(model) + 1; }
int weekTotalRow(const TimetableModel& model) { return weekGapsRow(model) + 1; }
int weekBottomRow(const TimetableModel& model) { return weekTotalRow(model) + 1; }

int weekFirstHourShown(const TimetableModel& model, int firstHour) {
  // Of 20 hours 17 show, so the first is at most 4. std::clamp needs an upper bound not below 1,
  // hence std::max.
  return std::clamp(firstHour, 1, std::max(1, model.hourCount - weekShownHours(model) + 1));
}

WeekBoxSpot weekBoxSpotAt(const TimetableModel& model, int firstHour, CellPosition press) {
  const int row = press.row;
  const int column = press.column;
  if (row < layout::weekTopRow || row > weekBottomRow(model) || column < layout::weekLeftColumn) return {};
  WeekBoxSpot spot{WeekBoxSpot::Kind::inside};
  const bool scrolls = model.hourCount > weekShownHours(model);
  const bool onLabel = column >= layout::weekHourLabelColumn &&
                       column < layout::weekHourLabelColumn + layout::weekHourLabelWidth;
  if (onLabel && scrolls && row == layout::weekDayNameRow) spot.kind = WeekBoxSpot::Kind::scrollUp;
  if (onLabel && scrolls && row == weekHoursTaughtRow(model)) spot.kind = WeekBoxSpot::Kind::scrollDown;
  const int offset = column - weekCellColumn(1);
  // Column 35 gives offset 14, day 2; offset 9 is the line after day 1. Labels have negative
  // offsets, so a scroll spot leaves here.
  if (offset < 0 || offset % layout::weekDayPitch >= layout::weekCellWidth) return spot;
  const int day = offset / layout::weekDayPitch + 1;
  if (row == layout::weekDayNameRow) return {WeekBoxSpot::Kind::dayName, day, 0};
  if (row >= layout::weekFirstHourRow && row < weekHoursTaughtRow(model)) {
    const int hour = weekFirstHourShown(model, firstHour) + row - layout::weekFirstHourRow;
    return {WeekBoxSpot::Kind::hour, day, hour};
  }
  return spot;
}

}  // namespace orario
