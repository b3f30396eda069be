#include "editing/edit_history.h"

namespace orario {

namespace {

void takeBackStep(TimetableModel& model, const EditStep& step) {
  if (const auto* lesson = std::get_if<LessonChange>(&step)) {
    takeBack(model, *lesson);
  } else {
    model.teachers = std::get<std::shared_ptr<const TeachersChange>>(step)->before;
  }
}

void makeStepAgain(TimetableModel& model, const EditStep& step) {
  if (const auto* lesson = std::get_if<LessonChange>(&step)) {
    makeAgain(model, *lesson);
  } else {
    model.teachers = std::get<std::shared_ptr<const TeachersChange>>(step)->after;
  }
}

void rememberStep(EditHistory& history, EditStep step) {
  history.changes.resize(history.done);
  history.changes.push_back(std::move(step));
  history.done = history.changes.size();
}

}  // namespace

void remember(EditHistory& history, const LessonChange& change) { rememberStep(history, change); }

void remember(EditHistory& history, TeachersChange change) {
  rememberStep(history, std::make_shared<const TeachersChange>(std::move(change)));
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
