// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_commands.h"

#include <exception>
#include <optional>
#include <string>

#include "app/file_notices.h"
#include "app/program.h"
#include "app/row_question.h"
#include "app/timetable_install.h"
#include "app/unsaved_work.h"
#include "base/failure.h"
#include "editing/dialogue_row.h"
#include "editing/notice.h"
#include "files/save_journal.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"
#include "screen/cp437.h"
#include "screen/layout.h"

namespace orario {

namespace {

// The dialogue of both buttons takes columns 1 to 29 of row 25, whatever
// the console height, in the colours of the press (15 on 0).
void blankDialogue(TextScreen& screen) {
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  screen.writeText(std::string(layout::dialogueWidth, ' '));
}

// The line just read stays on the row past the dialogue's columns: kept in
// the state, which the editor draws row 25 from.
void endDialogue(AppState& state) {
  TextScreen& screen = state.screen;
  const TextScreen::EchoedLine& echoed = screen.lastEchoedLine();
  leaveDialogue(state.edit, echoed.text, echoed.attribute);
  blankDialogue(screen);
}

// The name as typed: no blanks removed, no extension added. Nothing when
// the user gave up with Esc.
std::optional<std::string> askFileName(AppState& state) {
  TextScreen& screen = state.screen;
  blankDialogue(screen);
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  std::optional<std::string> name = screen.readLineOrEscape(layout::fileNamePrompt);
  endDialogue(state);
  return name;
}

// The whole file read into a model of its own, or why it could not be: the
// timetable on screen is never given up for a file that turns out to be
// bad halfway through. `read` is its stamp, taken before the read so that a
// file changed while it is read counts as changed, and after a save that did
// not finish was put back (`rolledBack`).
std::optional<TimetableModel> readWholeTimetable(const std::string& name, std::string& why,
                                                 std::optional<FileStamp>& read, bool& rolledBack) {
  try {
    rolledBack = restoreInterruptedSave(name);
    read = stampFile(name);
    return loadTimetableFile(name);
  } catch (const TimetableReadFailure& failure) {
    why = readFailureNotice(failure.error());
  } catch (const std::exception&) {
    // Out of memory for a huge one.
    why = readFailureNotice({ReadProblem::OutOfMemory, name, 0, ""});
  }
  return std::nullopt;
}

// "NOME esiste già: sostituirlo (s/n) ? " in the screen's characters, the
// name cut from the front when the row would leave no room for the answer.
std::string replaceQuestion(const std::string& name) {
  const std::string tail = cp437Text(layout::replaceQuestionTail);
  const std::size_t answerRoom = 2;
  const std::size_t room = screenColumns - tail.size() - answerRoom;
  std::string shown = cp437Text(name);
  const std::string cut = "...";
  if (shown.size() > room) shown = cut + shown.substr(shown.size() - (room - cut.size()));
  return shown + tail;
}

std::string noNameNotice(std::string_view failed) { return std::string(failed) + std::string(notice::noName); }

}  // namespace

void onLoadPress(AppState& state) {
  // A load gives up the timetable on screen: with work not saved, only
  // after a yes. Any other answer leaves row 25 and the editing as they were.
  if (hasUnsavedChanges(state) && !askOnDialogueRow(state, layout::unsavedLoadQuestion)) return;
  const std::optional<std::string> typed = askFileName(state);
  // Esc at the prompt: given up as after an empty name, without the beeps.
  if (!typed) return;
  const std::string& name = *typed;
  if (name.empty()) return refuseFileCommand(state, noNameNotice(notice::readFailed));
  std::optional<FileStamp> read;
  bool rolledBack = false;
  std::string why;
  std::optional<TimetableModel> loaded = readWholeTimetable(name, why, read, rolledBack);
  if (!loaded) return refuseFileCommand(state, why);
  const std::string tooLarge = std::string(notManageable) + ": " + rowsNeededText(*loaded);
  if (!installTimetable(state, std::move(*loaded))) return refuseFileCommand(state, tooLarge);
  rememberFile(state, name, read);
  if (rolledBack) showNotice(state.edit, std::string(notice::saveRolledBack), false);
}

void onSavePress(AppState& state) {
  TextScreen& screen = state.screen;
  const std::optional<std::string> typed = askFileName(state);
  // Esc at the prompt: given up as after an empty name, without the beeps.
  if (!typed) return;
  const std::string& name = *typed;
  if (name.empty()) return refuseFileCommand(state, noNameNotice(notice::saveFailed));
  // Someone else's work since this run read or wrote the file: kept unless
  // the user says otherwise, and nothing else changes but the word that
  // the timetable was not saved.
  const bool changed = changedOnDisk(state, name);
  if (changed && !askOnDialogueRow(state, layout::changedOnDiskQuestion)) {
    showNotice(state.edit, std::string(notice::notSavedAfterChange), true);
    return;
  }
  // Another timetable than the one in hand, most often a name mistyped:
  // replaced only after a yes; a no gives the save up, as Esc would. Asked
  // once: a file changed on disk has had its question.
  if (!changed && isOtherThanLast(state.knownFiles, name) && !askOnDialogueRow(state, replaceQuestion(name))) return;
  std::optional<FileStamp> written;
  try {
    writeTimetableFile(state.model, name, &written);
  } catch (const Failure& failure) {
    // Not saved: the user keeps working. A file written all the same (the
    // flush that followed failed) is this run's own, and the next save
    // onto it does not ask.
    if (written) rememberFile(state, name, written);
    const auto* refused = dynamic_cast<const FileWriteFailure*>(&failure);
    return refuseFileCommand(state, saveFailureNotice(refused != nullptr ? refused->error() : 0));
  }
  state.storedModel = state.model;
  rememberFile(state, name, written);
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  if (isYes(screen.readLine(layout::exitQuestion))) endProgram(state);
  endDialogue(state);
}

}  // namespace orario
