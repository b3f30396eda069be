#include "app/file_commands.h"

#include <exception>
#include <optional>
#include <string>

#include "app/failure.h"
#include "app/program.h"
#include "files/timetable_file.h"
#include "screen/drawing.h"

namespace orario {

namespace {

// The dialogue of both buttons takes columns 1 to 29 of row 25, whatever
// the console height, in the colours of the press (15 on 0).
constexpr int dialogueRow = 25;
constexpr int dialogueWidth = 29;

void blankDialogue(TextScreen& screen) {
  screen.moveCursor(dialogueRow, 1);
  screen.writeText(std::string(dialogueWidth, ' '));
}

// The name as typed: no blanks removed, no extension added.
std::string askFileName(TextScreen& screen) {
  blankDialogue(screen);
  screen.moveCursor(dialogueRow, 1);
  std::string name = screen.readLine("File ? ");
  blankDialogue(screen);
  return name;
}

// A file command that did not happen says so with two beeps and nothing else.
void answerFailure(TextScreen& screen) {
  screen.beep();
  screen.beep();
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
  const int rows = loaded ? consoleRowsFor(*loaded) : 0;
  if (rows == 0) {  // unreadable, malformed, or too large even for 50 rows
    answerFailure(screen);
    return;
  }
  state.model = std::move(*loaded);
  state.gridLastRow = static_cast<int16>(gridLastRowOf(state.model));
  // Whatever was selected or picked up belonged to the timetable just replaced.
  state.selectedCourse = 0;
  state.pickedLesson = PickedLesson{};
  screen.setSize(80, rows);
  drawFullScreen(state);
  state.mode = EditMode::Idle;
}

void onSavePress(AppState& state) {
  TextScreen& screen = state.screen;
  const std::string name = askFileName(screen);
  try {
    writeTimetableFile(state.model, name);
  } catch (const Failure&) {
    // Not saved, and the old file is as it was: the user keeps working.
    answerFailure(screen);
    return;
  }
  screen.moveCursor(dialogueRow, 1);
  const std::string answer = screen.readLine("Uscita DOS (s/n) ? ");
  if (answer == "s" || answer == "S") endProgram(state);
  blankDialogue(screen);
}

}  // namespace orario
