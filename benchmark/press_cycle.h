// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The round of presses the benchmarks time: select a course, place a lesson
// on one of its year's green marks, pick it up, drop it on another, pick it
// up, "Rinuncia", pick it up, "Cancella". The timetable ends as it began.

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "figures.h"
#include "model/timetable_model.h"
#include "screen/layout.h"

namespace orario::bench {

struct Place {
  int column = 0;
  int row = 0;
};

inline const std::string idleLabel{layout::statusField(layout::idleLabel).view()};
inline const std::string insertLabel{layout::statusField(layout::insertLabel).view()};
inline const std::string moveLabel{layout::statusField(layout::moveLabel).view()};
constexpr int menuColumn = layout::menuFirstColumn + layout::menuWidth / 2;

// `editor` presses with press(Input, Place, the status label the press must
// leave) and finds the green marks of a year with greenMarks(year). False
// when the course has no hour left or its year too few free cells.
template <typename Editor>
bool pressCycle(Editor& editor, const TimetableModel& model, int course, std::mt19937& random) {
  const Course& chosen = model.courses[static_cast<std::size_t>(course)];
  if (chosen.hoursLeft <= 0) return false;
  const Place abandon{menuColumn, layout::abandonButton.labelRow()};
  editor.press(Input::selectCourse, Place{layout::courseNameColumn, layout::courseRow(course)}, insertLabel);
  std::vector<Place> marks = editor.greenMarks(chosen.yearA);
  if (marks.size() < 2) {
    editor.press(Input::abandon, abandon, idleLabel);
    return false;
  }
  const auto anyOf = [&random](const std::vector<Place>& places) {
    return places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(random)];
  };
  const Place first = anyOf(marks);
  editor.press(Input::placeLesson, Place{first.column + 1, first.row}, idleLabel);
  editor.press(Input::pickUp, first, moveLabel);
  marks = editor.greenMarks(chosen.yearA);
  const Place second = anyOf(marks);
  editor.press(Input::drop, Place{second.column + 2, second.row}, idleLabel);
  editor.press(Input::pickUp, second, moveLabel);
  editor.press(Input::abandon, abandon, idleLabel);
  editor.press(Input::pickUp, second, moveLabel);
  editor.press(Input::deleteLesson, Place{menuColumn, layout::deleteButton.labelRow()}, idleLabel);
  return true;
}

// The round on the next course that can take it, the courses taken in turn
// from `course`, which moves on past it; false when none can.
template <typename Editor>
bool pressCycleOnNextCourse(Editor& editor, const TimetableModel& model, int& course, std::mt19937& random) {
  for (int tried = 0; tried < model.courseCount; ++tried) {
    const int chosen = course;
    course = course % model.courseCount + 1;
    if (pressCycle(editor, model, chosen, random)) return true;
  }
  return false;
}

}  // namespace orario::bench
