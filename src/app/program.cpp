// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include <new>
#include <optional>
#include <string>

#include "app/file_notices.h"
#include "app/missing_timetable.h"
#include "app/press_dispatch.h"
#include "app/row_question.h"
#include "app/teachers_key.h"
#include "app/timetable_install.h"
#include "app/unsaved_work.h"
#include "base/failure.h"
#include "editing/drawn_editor.h"
#include "editing/lesson_editing.h"
#include "editing/notice.h"
#include "editing/week_box_editing.h"
#include "files/save_journal.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"
#include "screen/cp437.h"
#include "screen/layout.h"

namespace orario {

namespace {

constexpr const char* hitAnyKey = "Hit any key to return to system";

// The close of every abnormal end: when a person is looking at the console,
// keys typed ahead are dropped and the program waits for one more.
void waitForAcknowledgement(TextScreen& screen) {
  if (!screen.device().interactive()) return;
  screen.writeText(hitAnyKey);
  screen.device().discardTypeAhead();
  screen.device().waitKey();
  screen.writeLine("");
}

// A line of the console's characters written in lines that break between
// words; shorter than a row, so that no row is left blank by the wrap.
void writeWrapped(TextScreen& screen, std::string_view text) {
  constexpr std::size_t width = screenColumns - 1;
  while (text.size() > width) {
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    screen.writeLine(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  screen.writeLine(text);
}

// The report stays as it is; right under it, before the wait, the Italian
// line that says what went wrong and what to do, so that the user reads it
// before the key that ends the program.
RunResult reportFailure(AppState& state, const Failure& failure) {
  TextScreen& screen = state.screen;
  const std::string line = failure.what();
  const std::string italian = italianLineFor(state, failure);
  screen.writeLine("");
  screen.writeLine(cp437Text(line));
  if (!italian.empty()) writeWrapped(screen, cp437Text(italian));
  screen.writeLine("");
  try {
    waitForAcknowledgement(screen);
  } catch (const ProgramEnd& interrupted) {
    // A signal while the report waits: the report still reaches the user.
    return {interrupted.status, line, italian};
  }
  return {1, line, italian};
}

[[noreturn]] void stopWithoutMouse(AppState& state) {
  TextScreen& screen = state.screen;
  // Under the menu, at the start of the row below its last button.
  screen.moveCursor(layout::abandonButton.bottomRow() + 1, 1);
  screen.writeLine("Mouse non installato");
  screen.writeLine("");
  screen.writeLine("");
  const std::string notice = "STOP in startUp: nessun mouse";
  screen.writeLine(notice);
  screen.writeLine("");
  const std::string message = "Mouse non installato\n" + notice;
  // A terminal always has a pointer, the keyboard's at the least: only the
  // console of a program started without one has none.
  const std::string explanation = "orario va avviato in un terminale";
  try {
    waitForAcknowledgement(screen);
  } catch (const ProgramEnd& interrupted) {
    throw ProgramEnd{interrupted.status, message, explanation};
  }
  throw ProgramEnd{1, message, explanation};
}

// A timetable too large even for 50 rows: said at the cursor, in the
// colours of the moment, on the console as it was.
[[noreturn]] void stopNotManageable(TextScreen& screen, std::string explanation) {
  screen.writeLine(notManageable);
  throw ProgramEnd{1, std::string(notManageable), std::move(explanation)};
}

// Esc: at once when nothing would be lost, else only after a yes. A no
// leaves the editor as it was, the status line shown on the question's row.
void onEscape(AppState& state) {
  if (!hasUnsavedChanges(state)) endProgram(state);
  mouseHide(state.mouse);
  const bool leave = askOnDialogueRow(state, layout::unsavedExitQuestion);
  if (leave) endProgram(state);
  state.edit.statusShown = true;
  mouseShow(state.mouse);
}

bool isDumpKey(const Key& key) { return key.types(U'P') || key.types(U'p'); }
bool isHelpKey(const Key& key) { return key.is(KeyName::f1) || key.types(U'?'); }
bool isWeekKey(const Key& key) { return key.types(U'V') || key.types(U'v'); }

// Ctrl-Z takes the last change back, Ctrl-Y makes it again; with nothing
// to take back or to make again, one beep.
void onHistoryKey(AppState& state, const Key& key) {
  const bool undo = key == Key::control(U'z');
  if (!undo && key != Key::control(U'y')) return;
  const bool done = undo ? onUndoKey(state.model, state.edit) : onRedoKey(state.model, state.edit);
  if (!done) state.screen.beep();
}

// While a teacher's week stands over the grids, its keys and presses are
// its own: Esc or V closes it, the page keys turn to another teacher, a
// press changes the hours off; Ctrl-Z, Ctrl-Y and the dump work as ever.
void takeWeekInput(AppState& state, const std::optional<Key>& key, const Press& press) {
  if ((key || press.count > 0) && dismissNotice(state.edit)) drawEditorChanges(state.screen, state.model, state.edit, state.drawn);
  if (key) {
    if (key->is(KeyName::escape) || isWeekKey(*key)) {
      state.edit.weekShown = false;
    } else if (!onWeekTurnKey(state.model, state.edit, *key)) {
      if (isDumpKey(*key)) dumpScreen(state);
      onHistoryKey(state, *key);
      keepWeekTeacher(state.model, state.edit);
    }
  }
  if (press.count == 0 || !state.edit.weekShown) return;
  mouseHide(state.mouse);
  if (!onWeekPress(state.model, state.edit, press.cell)) state.screen.beep();
  state.edit.statusShown = true;
  state.screen.pollKey();  // one key typed while the press was handled is dropped
  mouseShow(state.mouse);
}

// The presses and the key of one pass, handled: the timetable and the edit
// state change, the screen is drawn from them afterwards.
void takeInput(AppState& state) {
  const Press press = mousePresses(state.mouse, "Sinistro");
  const std::optional<Key> key = state.screen.pollKey();
  // The help goes at the next key or press, which does nothing else.
  if (state.edit.helpShown) {
    state.edit.helpShown = !key && press.count == 0;
    if (!state.edit.helpShown) mouseShow(state.mouse);
    return;
  }
  if (state.edit.weekShown) {
    takeWeekInput(state, key, press);
    return;
  }
  // A notice stands until the next key or press, which then does its own
  // work on the screen as it would have been without it (a dump holds no
  // notice).
  if (key && dismissNotice(state.edit)) drawEditorChanges(state.screen, state.model, state.edit, state.drawn);
  if (key && key->is(KeyName::escape)) {
    onEscape(state);
    return;  // the press of this pass is dropped, whatever the answer
  }
  if (key && isHelpKey(*key)) {
    state.edit.helpShown = true;
    mouseHide(state.mouse);  // the pointer is not drawn over the box
    return;  // as with Esc, the press of this pass is dropped
  }
  if (key && isWeekKey(*key)) {
    if (!openWeekBox(state.model, state.edit)) state.screen.beep();
    return;  // as with the help, the press of this pass is dropped
  }
  if (key && isTeachersKey(*key)) {
    onTeachersKey(state);
    return;  // as with Esc, the press of this pass is dropped
  }
  if (key && isDumpKey(*key)) dumpScreen(state);
  if (key) onHistoryKey(state, *key);
  if (press.count == 0) return;

  if (dismissNotice(state.edit)) drawEditorChanges(state.screen, state.model, state.edit, state.drawn);
  mouseHide(state.mouse);
  dispatchPress(state, press);
  state.edit.statusShown = true;
  state.screen.pollKey();  // one key typed while the press was handled is dropped
  mouseShow(state.mouse);
}

// The program as it ends, before anything else is said of its end.
RunResult runToTheEnd(AppState& state) {
  try {
    try {
      startUp(state);
      for (;;) runPass(state);
    } catch (const Failure& failure) {
      return reportFailure(state, failure);
    } catch (const std::bad_alloc&) {
      return reportFailure(state, Failure("Out of memory", "runProgram"));
    }
  } catch (const ProgramEnd& end) {
    return {end.status, end.message, end.explanation};
  } catch (const Failure& failure) {
    // A failure while the report itself was written: the text still counts.
    return {1, failure.what(), italianLineFor(state, failure)};
  }
}

}  // namespace

void endProgram(AppState& state) {
  state.screen.setColour(layout::endForeground);
  state.screen.clearScreen();
  throw ProgramEnd{0, ""};
}

void startUp(AppState& state) {
  state.dumpNumber = 1;
  state.dumpPrefix = "orario";
  state.model = TimetableModel{};
  state.storedModel = state.model;
  state.knownFiles.clear();
  state.startDirectory = DirectoryHandle::current();
  const std::string courseFile = state.startTimetable;
  const bool rolledBack = restoreInterruptedSave(courseFile);
  // Stamped before the read: a file that changes while it is read counts
  // as changed.
  const std::optional<FileStamp> read = stampFile(courseFile);
  TimetableModel model = loadTimetableFile(courseFile);
  if (consoleRowsFor(model) == 0) stopNotManageable(state.screen, notManageableReason(model, courseFile));
  installTimetable(state, std::move(model));
  if (rolledBack) {
    showNotice(state.edit, std::string(notice::saveRolledBack), false);
    drawEditorChanges(state.screen, state.model, state.edit, state.drawn);  // shown before the first key
  }
  rememberFile(state, courseFile, read);
  if (mouseReset(state.mouse) == 0) stopWithoutMouse(state);
  mouseShow(state.mouse);
  state.screen.pollKey();
}

void runPass(AppState& state) {
  // The one place the program waits: what the last pass drew is shown, then
  // the pass sleeps until a key, a press or a signal comes.
  ConsoleDevice& console = state.screen.device();
  console.present();
  console.waitForInput();
  takeInput(state);
  console.leaveTurnKeys(state.edit.weekShown);
  drawEditorChanges(state.screen, state.model, state.edit, state.drawn);
}

RunResult runProgram(AppState& state) {
  RunResult result = runToTheEnd(state);
  // Any end the user did not choose (a signal, a terminal gone, a failure
  // after its report): what was not saved is kept while the console is
  // still open.
  if (result.status != 0) result.recovery = keepUnsavedWork(state);
  return result;
}

}  // namespace orario
