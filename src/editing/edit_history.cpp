#include "editing/edit_history.h"

namespace orario {

void remember(EditHistory& history, const EditStep& change) {
  history.changes.resize(history.done);
  history.changes.push_back(change);
  history.done = history.changes.size();
}

bool undoLast(TimetableModel& model, EditHistory& history) {
  if (history.done == 0) return false;
  --history.done;
  std::visit([&model](const auto& change) { takeBack(model, change); }, history.changes[history.done]);
  return true;
}

bool redoNext(TimetableModel& model, EditHistory& history) {
  if (history.done == history.changes.size()) return false;
  std::visit([&model](const auto& change) { makeAgain(model, change); }, history.changes[history.done]);
  ++history.done;
  return true;
}

}  // namespace orario
