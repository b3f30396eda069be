#include "app/file_commands.h"

#include <exception>
#include <optional>
#include <string>

#include "app/program.h"
#include "app/timetable_install.h"
#include "base/failure.h"
#include "editing/course_selection.h"
#include "files/timetable_file.h"
#include "screen/layout.h"

namespace orario {

namespace {

// The dialogue of both buttons takes columns 1 to 29 of row 25, whatever
// the console height, in the colours of the press (15 on 0).
void blankDialogue(TextScreen& screen) {
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  screen.writeText(std::string(layout::dialogueWidth, ' '));
}

// The name as typed: no blanks removed, no extension added.
std::string askFileName(TextScreen& screen) {
  blankDialogue(screen);
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  std::string name = screen.readLine(layout::fileNamePrompt);
  blankDialogue(screen);
  return name;
}

// With 24 courses or more, course 24 stands on the dialogue's row: a
// dialogue that ends without drawing a new screen puts its row back.
void restoreCourseUnderDialogue(AppState& state) {
  const int course = layout::courseOnRow(layout::dialogueRow);
  if (course <= state.model.courseCount) redrawCourseRow(state.screen, state.model, state.edit, int16(course));
}

// A file command that did not happen says so with two beeps and nothing else.
void answerFailure(AppState& state) {
  restoreCourseUnderDialogue(state);
  state.screen.beep();
  state.screen.beep();
}

// The whole file read into a model of its own, or nothing when any part of
// it cannot be read: the timetable on screen is never given up for a file
// that turns out to be bad halfway through.
std::optional<TimetableModel> readWholeTimetable(const std::string& name) {
  try {
    return loadTimetableFile(name);
  } catch (const std::exception&) {
    // Failure for a missing or malformed file; Out of memory for a huge one.
    return std::nullopt;
  }
}

}  // namespace

void onLoadPress(AppState& state) {
  TextScreen& screen = state.screen;
  const std::string name = askFileName(screen);
  std::optional<TimetableModel> loaded = readWholeTimetable(name);
  // Unreadable, malformed, or too large even for 50 rows.
  if (!loaded || !installTimetable(state, std::move(*loaded))) answerFailure(state);
}

void onSavePress(AppState& state) {
  TextScreen& screen = state.screen;
  const std::string name = askFileName(screen);
  try {
    writeTimetableFile(state.model, name);
  } catch (const Failure&) {
    // Not saved, and the old file is as it was: the user keeps working.
    answerFailure(state);
    return;
  }
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  const std::string answer = screen.readLine(layout::exitQuestion);
  if (answer == "s" || answer == "S") endProgram(state);
  blankDialogue(screen);
  restoreCourseUnderDialogue(state);
}

}  // namespace orario
