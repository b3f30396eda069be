#include "app/file_commands.h"

#include <exception>
#include <optional>
#include <string>

#include "app/program.h"
#include "app/row_question.h"
#include "app/timetable_install.h"
#include "app/unsaved_work.h"
#include "base/failure.h"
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

// A file command that did not happen says so with two beeps and nothing
// else; what the dialogue wrote over goes when the editor is drawn again.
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
  // Before the read, so that a file changed while it is read counts as changed.
  const std::optional<FileStamp> read = stampFile(name);
  std::optional<TimetableModel> loaded = readWholeTimetable(name);
  // Unreadable, malformed, or too large even for 50 rows.
  if (!loaded || !installTimetable(state, std::move(*loaded))) {
    answerFailure(screen);
    return;
  }
  rememberFile(state, name, read);
}

void onSavePress(AppState& state) {
  TextScreen& screen = state.screen;
  const std::string name = askFileName(screen);
  // Someone else's work since this run read or wrote the file: kept unless
  // the user says otherwise, and nothing else changes.
  if (changedOnDisk(state, name) && !askOnDialogueRow(screen, layout::changedOnDiskQuestion)) return;
  try {
    writeTimetableFile(state.model, name);
  } catch (const Failure&) {
    // Not saved, and the old file is as it was: the user keeps working.
    answerFailure(screen);
    return;
  }
  state.storedModel = state.model;
  rememberFile(state, name, stampFile(name));
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  if (isYes(screen.readLine(layout::exitQuestion))) endProgram(state);
  blankDialogue(screen);
}

}  // namespace orario
