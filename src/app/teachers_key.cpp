// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/teachers_key.h"

#include <optional>
#include <string>

#include "editing/teacher_choice.h"
#include "editing/teacher_texts.h"
#include "screen/cp437.h"
#include "screen/layout.h"

namespace orario {

bool isTeachersKey(const Key& key) { return key.types(U'D') || key.types(U'd'); }

void onTeachersKey(AppState& state) {
  TextScreen& screen = state.screen;
  const int16 course = chosenCourse(state.edit);
  if (findCourse(state.model, course) == nullptr) {
    screen.beep();
    return;
  }
  mouseHide(state.mouse);
  // The whole row is the question's: the choice's words would show
  // through past the names otherwise.
  screen.setColour(layout::restingForeground, layout::restingBackground);
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  screen.writeText(std::string(screenColumns, ' '));
  screen.moveCursor(layout::dialogueRow, layout::dialogueColumn);
  const std::string question = cp437Text(teachersQuestion(state.model, course));
  const std::optional<std::string> answer = screen.readLineOrEscape(question, teacherNamesOf(state.model, course));
  if (answer) {
    // The names as the row showed them, in the screen's characters: the
    // same whatever the locale's charset.
    const TextScreen::EchoedLine& echoed = screen.lastEchoedLine();
    const std::string typed = echoed.text.size() > question.size() ? echoed.text.substr(question.size()) : "";
    AnswerCut cut = AnswerCut::none;
    if (echoed.startTextCut) {
      cut = AnswerCut::namesNotTyped;
    } else if (echoed.text.size() >= static_cast<std::size_t>(screenColumns)) {
      cut = AnswerCut::rowFull;
    }
    if (!onTeachersAnswer(state.model, state.edit, typed, cut)) screen.beep();
  }
  state.edit.statusShown = true;
  mouseShow(state.mouse);
}

}  // namespace orario
