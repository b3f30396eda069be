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

// The name as typed: no blanks removed, no extension added. Nothing when
// the user gave up with Esc.
std::optional<std::string> askFileName(TextScreen& screen) {
  blankDialogue(screen);
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  std::optional<std::string> name = screen.readLineOrEscape(layout::fileNamePrompt);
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
  // A load gives up the timetable on screen: with work not saved, only
  // after a yes. Any other answer leaves row 25 and the editing as they were.
  if (hasUnsavedChanges(state) && !askOnDialogueRow(screen, layout::unsavedLoadQuestion)) return;
  const std::optional<std::string> typed = askFileName(screen);
  // Esc at the prompt: given up as after an empty name, without the beeps.
  if (!typed) return;
  const std::string& name = *typed;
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
  const std::optional<std::string> typed = askFileName(screen);
  // Esc at the prompt: given up as after an empty name, without the beeps.
  if (!typed) return;
  const std::string& name = *typed;
  // Someone else's work since this run read or wrote the file: kept unless
  // the user says otherwise, and nothing else changes.
  if (changedOnDisk(state, name) && !askOnDialogueRow(screen, layout::changedOnDiskQuestion)) return;
  std::optional<FileStamp> written;
  try {
    writeTimetableFile(state.model, name, &written);
  } catch (const Failure&) {
    // Not saved: the user keeps working. A file written all the same (the
    // flush that followed failed) is this run's own, and the next save
    // onto it does not ask.
    if (written) rememberFile(state, name, written);
    answerFailure(screen);
    return;
  }
  state.storedModel = state.model;
  rememberFile(state, name, written);
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  if (isYes(screen.readLine(layout::exitQuestion))) endProgram(state);
  blankDialogue(screen);
}

}  // namespace orario
