#include "editing/edit_history.h"

namespace orario {

namespace {

void takeBackStep(TimetableModel& model, const EditStep& step) {
  if (const auto* lesson = std::get_if<LessonChange>(&step)) {
    takeBack(model, *lesson);
  } else {
    model.teachers = std::get<TeachersChange>(step).before;
  }
}

void makeStepAgain(TimetableModel& model, const EditStep& step) {
  if (const auto* lesson = std::get_if<LessonChange>(&step)) {
    makeAgain(model, *lesson);
  } else {
    model.teachers = std::get<TeachersChange>(step).after;
  }
}

}  // namespace

void remember(EditHistory& history, const EditStep& change) {
  history.changes.resize(history.done);
  history.changes.push_back(change);
  history.done = history.changes.size();
}

bool undoLast(TimetableModel& model, EditHistory& history) {
  if (history.done == 0) return false;
  --history.done;
  takeBackStep(model, history.changes[history.done]);
  return true;
}

bool redoNext(TimetableModel& model, EditHistory& history) {
  if (history.done == history.changes.size()) return false;
  makeStepAgain(model, history.changes[history.done]);
  ++history.done;
  return true;
}

}  // namespace orario
