/*
 * The history is one list cut in two by `done`: undo and redo move the cut by one, and a new
 * change drops the part behind it.
 */
#include "editing/edit_history.h"

namespace orario {

void remember(EditHistory& history, const LessonChange& change) {
  // With three changes and `done` at 1, the last two go and the new one becomes the second.
  history.changes.resize(history.done);
  history.changes.push_back(change);
  history.done = history.changes.size();
}

bool undoLast(TimetableModel& model, EditHistory& history) {
  if (history.done == 0) return false;
  --history.done;
  takeBack(model, history.changes[history.done]);
  return true;
}

bool redoNext(TimetableModel& model, EditHistory& history) {
  if (history.done == history.changes.size()) return false;
  makeAgain(model, history.changes[history.done]);
  ++history.done;
  return true;
}

}  // namespace orario
