// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/edit_history.h"

namespace orario {

namespace {

// Moves the timetable along one list of steps, `done` parting those applied from those taken back.
// std::visit picks the overload for the step's kind; a teachers' step replaces the whole list, so
// steps must run in order.
void takeBack(TimetableModel& model, const std::shared_ptr<const TeachersChange>& change) {
  model.teachers = change->before;
}

void makeAgain(TimetableModel& model, const std::shared_ptr<const TeachersChange>& change) {
  model.teachers = change->after;
}

void rememberStep(EditHistory& history, EditStep step) {
  // With 5 steps and `done` at 3, the last two are dropped and the new one makes both 4.
  history.changes.resize(history.done);
  history.changes.push_back(std::move(step));
  history.done = history.changes.size();
}

}  // namespace

void remember(EditHistory& history, const EditStep& change) { rememberStep(history, change); }

void remember(EditHistory& history, TeachersChange change) {
  rememberStep(history, std::make_shared<const TeachersChange>(std::move(change)));
}

bool undoLast(TimetableModel& model, EditHistory& history) {
  if (history.done == 0) return false;
  // Lowered first: the last applied step stands at `done` - 1.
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
