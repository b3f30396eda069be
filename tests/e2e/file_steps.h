// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps of the file commands as a user takes them on the real program:
// a button and a name, a save that works, a command refused with its two
// beeps, ITA placed on a day; and the three-course file as it is then.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dialogue.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {

constexpr int buttonColumn = layout::menuFirstColumn + layout::menuWidth / 2;
constexpr std::string_view namePrompt = "File ? ";
constexpr std::string_view replaceQuestionTail = " esiste gi\u00e0: sostituirlo (s/n) ? ";
constexpr std::string_view exitQuestion = "Uscita DOS (s/n) ? ";
constexpr std::string_view loadQuestion = "Modifiche non salvate: leggere comunque (s/n) ? ";
constexpr std::string_view overwriteQuestion = "File cambiato su disco: sovrascrivere (s/n) ? ";

// The user the program runs as where another user is needed, and the
// stranger who plants links.
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;
constexpr uid_t stranger = 2001;

// Row 25 says exactly this, the rest of it blank.
inline bool rowSays(const TerminalRun& run, const std::string& text) {
  const std::string row = run.rowText(layout::dialogueRow);
  return row.substr(0, row.find_last_not_of(' ') + 1) == text;
}

// The button, then the name; a load over unsaved changes is first let go on.
inline void pressButton(TerminalRun& run, int row, const std::string& name) {
  run.press(buttonColumn, row);
  ASSERT_TRUE(run.waitUntil([&] { return rowStartsWith(run, namePrompt) || rowStartsWith(run, loadQuestion); }))
      << run.rowText(layout::dialogueRow);
  if (rowStartsWith(run, loadQuestion)) run.send("s\r");
  answer(run, namePrompt, name);
}

// A no to writing over a file changed on disk: said on row 25 until the
// next key, which puts the row back.
inline void expectNotSavedAfterChange(TerminalRun& run) {
  EXPECT_TRUE(run.waitUntil([&] { return rowSays(run, "File cambiato su disco: non salvato"); }))
      << run.rowText(layout::dialogueRow);
  run.send("x");
  waitForIdleDialogue(run);
}

// A yes when the save asks whether to replace a file other than the one in hand.
inline void replaceIfAsked(TerminalRun& run) {
  const auto asks = [&] { return run.rowText(layout::dialogueRow).find(replaceQuestionTail) != std::string::npos; };
  ASSERT_TRUE(run.waitUntil([&] { return asks() || rowStartsWith(run, exitQuestion) || !run.running(); }))
      << run.rowText(layout::dialogueRow);
  if (asks()) run.send("s\r");
}

// A save that works: the exit question comes, and the user stays.
inline void save(TerminalRun& run, const std::string& name) {
  pressButton(run, layout::saveButton.labelRow(), name);
  replaceIfAsked(run);
  answer(run, exitQuestion, "n");
  waitForIdleDialogue(run);
}

inline const std::string loadFailed = "Lettura non riuscita: ";
inline const std::string saveFailed = "Salvataggio non riuscito: ";

// A file command refused: two beeps and why on row 25, then at the next
// key row 25 put back, the program running.
inline void expectRefused(TerminalRun& run, int row, const std::string& name, const std::string& says) {
  const int before = run.bells();
  pressButton(run, row, name);
  // A save onto another timetable than the one in hand is let go on.
  const auto asks = [&] { return run.rowText(layout::dialogueRow).find(replaceQuestionTail) != std::string::npos; };
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == before + 2 || asks() || !run.running(); }, 5s))
      << "no two beeps for " << name << "; row 25: " << run.rowText(layout::dialogueRow);
  if (asks()) run.send("s\r");
  ASSERT_TRUE(run.waitUntil([&] { return run.bells() == before + 2 || !run.running(); }, 5s))
      << "no two beeps for " << name << "; row 25: " << run.rowText(layout::dialogueRow);
  EXPECT_TRUE(run.waitUntil([&] { return rowSays(run, says); })) << run.rowText(layout::dialogueRow);
  run.send("x");
  waitForIdleDialogue(run);
  EXPECT_TRUE(run.running());
}

// Row 25 names the file; an (ASCII) name too long for the row loses its
// beginning to "...", so that the reason stays.
inline void expectLoadRefused(TerminalRun& run, const std::string& name, const std::string& reason) {
  const std::size_t room = 80 - loadFailed.size() - reason.size() - 2;
  const std::string shown = name.size() <= room ? name : "..." + name.substr(name.size() - (room - 3));
  expectRefused(run, layout::loadButton.labelRow(), name, loadFailed + shown + ": " + reason);
}

inline void expectSaveRefused(TerminalRun& run, const std::string& name, const std::string& reason) {
  expectRefused(run, layout::saveButton.labelRow(), name, saveFailed + reason);
}

// ITA into year 1, first hour of `day`: the course, then its green mark.
inline void placeIta(TerminalRun& run, int day) {
  const TimetableModel shape = parseTimetable(threeCourses, "CORSI.INP");
  run.press(layout::courseNameColumn, layout::courseRow(1));
  ASSERT_TRUE(run.waitUntil([&] { return run.text(25, 1, 16) == "  Inserimento   "; })) << run.rowText(25);
  const int row = cellPosition(shape, Section::A, Slot{1, 1, 1}).row;
  const int column = cellColumn(Section::A, day);
  run.press(column, row);
  ASSERT_TRUE(run.waitUntil([&] { return run.text(row, column, 3) == "ITA" && run.text(25, 1, 16) == "     Nullo      "; }))
      << run.rowText(row);
  run.readUntilQuiet();
}

// The three-course file with ITA on the first hour of the given days.
inline std::string withIta(std::initializer_list<int> days) {
  TimetableModel model = parseTimetable(threeCourses, "CORSI.INP");
  for (const int day : days) {
    model.timetable.set(1, day, 1, 1, 1);
    model.timetable.set(1, day, 1, 2, 1);
    model.courses[1].hoursLeft = int16(model.courses[1].hoursLeft - 1);
  }
  return formatTimetable(model);
}

inline struct stat statOf(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) throw std::runtime_error("no " + name);
  return info;
}

#define SKIP_UNLESS_ROOT(what) \
  if (geteuid() != 0) GTEST_SKIP() << "only root can " what

}  // namespace orario::e2e
