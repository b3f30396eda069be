// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Waiting on the real program as a user does: for its first screen, for a
// question on row 25, for the row given back to the status line.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "files/timetable_file.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {

// Row 25's first 29 columns once a dialogue is over and the status line is back.
inline const std::string idleDialogue = "     Nullo      " + std::string(13, ' ');

// The first 80 x 25 screen is complete: its last frame corner is drawn.
inline void waitForFirstScreen(TerminalRun& run) {
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(22, 80).text == "\u255B"; })) << run.output() << run.standardError();
  run.readUntilQuiet();
}

// Whatever the text's letters take in bytes ("già").
inline bool rowStartsWith(const TerminalRun& run, std::string_view text) {
  static_assert(layout::dialogueColumn == 1);
  return run.rowText(layout::dialogueRow).starts_with(text);
}

// Waits for `question` on row 25, then types `line` and Enter.
inline void answer(TerminalRun& run, std::string_view question, const std::string& line) {
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, question); })) << run.rowText(layout::dialogueRow);
  run.send(line + "\r");
}

// The status line's 16 columns.
inline std::string statusOf(const TerminalRun& run) {
  return run.text(layout::statusRow, layout::statusColumn, layout::statusWidth);
}

// Where ITA's first lesson of the three-course file goes: year 1, Monday,
// first hour, in section A.
inline int firstLessonRow() { return cellPosition(parseTimetable(threeCourses, "CORSI.INP"), Section::A, Slot{int16(1), 1, int16(1)}).row; }
inline constexpr int firstLessonColumn = cellColumn(Section::A, 1);

// ITA (6 hours) placed there as a person does it: the course, then its
// green mark; the program is back in "Nullo".
inline void placeFirstLesson(TerminalRun& run) {
  run.press(layout::courseNameColumn, layout::courseRow(1));
  ASSERT_TRUE(run.waitUntil([&] { return statusOf(run) == "  Inserimento   "; })) << run.rowText(layout::statusRow);
  run.press(firstLessonColumn, firstLessonRow());
  ASSERT_TRUE(run.waitUntil([&] {
    return run.text(firstLessonRow(), firstLessonColumn, 3) == "ITA" && statusOf(run) == "     Nullo      ";
  })) << run.rowText(firstLessonRow());
  run.readUntilQuiet();
}

// The program has put row 25 back and takes presses again.
inline void waitForIdleDialogue(TerminalRun& run) {
  ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::dialogueRow, 1, 29) == idleDialogue; }))
      << run.rowText(layout::dialogueRow);
  run.readUntilQuiet();
}

}  // namespace orario::e2e
