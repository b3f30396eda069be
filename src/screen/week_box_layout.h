// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "base/cell_position.h"
#include "model/timetable_model.h"
#include "screen/attribute.h"
#include "screen/screen_buffer.h"

namespace orario {

// Where a teacher's week stands over the grids: a double frame on rows 2
// to 24 at most, from column 16 to the last, so that row 25 stays the
// dialogues' on both heights. Inside it: the days' names on row 3, an hour
// on each row below, then each day's hours taught and gaps, then the week's.
namespace layout {

constexpr int weekTopRow = 2;
constexpr int weekLeftColumn = 16;
constexpr int weekWidth = screenColumns - weekLeftColumn + 1;
constexpr int weekDayNameRow = weekTopRow + 1;
constexpr int weekFirstHourRow = weekDayNameRow + 1;
constexpr int weekHourLabelColumn = weekLeftColumn + 1;  // "10ª", three columns
constexpr int weekHourLabelWidth = 3;
constexpr int weekCellWidth = 9;  // "2ª A MAT" and a column for "+" (more lessons then)
constexpr int weekDayPitch = weekCellWidth + 1;  // a line between two days
// The most hours the box shows at once; a longer day scrolls.
constexpr int weekShownHoursMost = 17;

constexpr int weekFrameForeground = colour::yellow, weekTextForeground = colour::white;
constexpr int weekBackground = colour::blue;
constexpr int weekLessonForeground = colour::white, weekLessonBackground = colour::cyan;
constexpr int weekConflictForeground = colour::white, weekConflictBackground = colour::red;
constexpr int weekUnavailableForeground = colour::lightGrey;
// Code page 437's medium shade over an hour the teacher cannot teach.
constexpr char weekUnavailableShade = '\xB1';
// Code page 437's arrows, where a press scrolls a longer day.
constexpr char weekScrollUp = '\x1E', weekScrollDown = '\x1F';

}  // namespace layout

// The first of a day's cell columns in the box.
constexpr int weekCellColumn(int day) {
  return layout::weekHourLabelColumn + layout::weekHourLabelWidth + 1 + layout::weekDayPitch * (day - 1);
}
static_assert(weekCellColumn(dayCountOfWeek) + layout::weekCellWidth == screenColumns);

// How many hours the box shows, and the rows that follow them.
int weekShownHours(const TimetableModel& model);
int weekHoursTaughtRow(const TimetableModel& model);
int weekGapsRow(const TimetableModel& model);
int weekTotalRow(const TimetableModel& model);
int weekBottomRow(const TimetableModel& model);
// The first hour shown kept so that the box shows as many hours as it can.
int weekFirstHourShown(const TimetableModel& model, int firstHour);

// What a press in the box is on.
struct WeekBoxSpot {
  enum class Kind : std::uint8_t { outside, inside, dayName, hour, scrollUp, scrollDown };
  Kind kind = Kind::outside;
  int day = 0;
  int hour = 0;
};
WeekBoxSpot weekBoxSpotAt(const TimetableModel& model, int firstHour, CellPosition press);

}  // namespace orario
