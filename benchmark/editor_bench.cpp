// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_bench.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "files/timetable_file.h"
#include "press_cycle.h"
#include "screen/layout.h"
#include "screen/screen_buffer.h"

namespace orario::bench {

namespace {

constexpr int loadRow = layout::loadButton.labelRow();
constexpr int abandonRow = layout::abandonButton.labelRow();

}  // namespace

// The run gets the text of the course file itself, the same text the session parses into its
// model, so the program and the model start from the same timetable.
e2e::RunOptions editorRunOptions(const EditorScenario& scenario) {
  return {.rows = scenario.rows, .courseFile = scenario.courseFile};
}

// The model tells the press cycle where cells lie, while the terminal tells what the program
// really shows there. The run and the figures are held by reference and belong to the session, so
// they must outlive the driver.
struct EditorSession::Driver {
  Driver(MeasuredRun& run, TimetableModel model, ProgramFigures& figures,
         std::function<void(const PressRecord&)> afterPress, const std::vector<PressRecord>* rehearsed)
      : run_(run),
        model_(std::move(model)),
        figures_(figures),
        afterPress_(std::move(afterPress)),
        rehearsed_(rehearsed) {}

  bool cycle(int& course) { return pressCycleOnNextCourse(*this, model_, course, random_); }
  void load(const std::string& name);
  void save(const std::string& name);

  // A press, timed, that must leave the status line showing `label`.
  void press(Input input, Place at, const std::string& label) {
    // The answer's size where a first run of the same presses gave it.
    const std::size_t expected =
        rehearsed_ != nullptr && next_ < rehearsed_->size() ? (*rehearsed_)[next_++].answer.size() : 0;
    // Each press uses up one rehearsed record, so the presses must come in the rehearsal's order.
    // The size is 0 without a rehearsal, or once its records are used up.
    const Answer answer = run_.answer(e2e::TerminalRun::pressReport(at.column, at.row), expected,
                                      [&] { return status() == label; });
    record(figures_, input, answer);
    // Called only after the answer is measured and recorded, so whatever the callback runs, such
    // as the other programs' presses, stays out of this press's time.
    if (afterPress_) afterPress_(PressRecord{input, at, label, answer.sent});
  }
  std::vector<Place> greenMarks(int year);

  const TimetableModel& model() const { return model_; }

 private:
  std::string status() { return run_.terminal().text(layout::statusRow, layout::statusColumn, layout::statusWidth); }

  MeasuredRun& run_;
  TimetableModel model_;
  ProgramFigures& figures_;
  std::function<void(const PressRecord&)> afterPress_;
  const std::vector<PressRecord>* rehearsed_;
  std::size_t next_ = 0;
  // The fixed seed gives two sessions over one scenario the same numbers to draw from, which the
  // rehearsed answers rely on.
  std::mt19937 random_{7};
};

// Reads the marks off the terminal, not out of the model: with 10 hours it looks at 60 cells, day
// by day. The row is asked for day 1 throughout, since the column alone carries the day.
std::vector<Place> EditorSession::Driver::greenMarks(int year) {
  std::vector<Place> marks;
  for (int day = 1; day <= 6; ++day) {
    for (int hour = 1; hour <= model_.hourCount; ++hour) {
      const Place p{cellColumn(Section::A, day), cellPosition(model_, Section::A, Slot{int16(year), 1, int16(hour)}).row};
      if (e2e::showsBlock(run_.terminal().cell(p.row, p.column), 10)) marks.push_back(p);
    }
  }
  return marks;
}

namespace {

// The file name typed at the prompt of the button at `row`, not yet entered.
void typeFileName(e2e::TerminalRun& terminal, int row, const std::string& name) {
  terminal.press(menuColumn, row);
  const std::string prompt(layout::fileNamePrompt);
  if (!terminal.waitUntil([&] { return terminal.text(layout::dialogueRow, layout::dialogueColumn, int(prompt.size())) == prompt; })) {
    throw std::runtime_error("no \"File ? \" prompt");
  }
  terminal.send(name);
  const int nameColumn = layout::dialogueColumn + int(prompt.size());
  // The echo must match the whole name, so one that the dialogue row cannot show in full ends in
  // the exception.
  if (!terminal.waitUntil([&] { return terminal.text(layout::dialogueRow, nameColumn, int(name.size())) == name; })) {
    throw std::runtime_error("the typed name is not echoed");
  }
  // Takes in what the echo still sends, so that those bytes are not counted in the answer to the
  // Enter that follows.
  terminal.readUntilQuiet(20ms);
}

}  // namespace

// Only the Enter is timed, up to the idle label. The driver's model is left as it was, so press
// cycles belong before the loads.
void EditorSession::Driver::load(const std::string& name) {
  typeFileName(run_.terminal(), loadRow, name);
  record(figures_, Input::loadFile, run_.answer("\r", 0, [&] { return status() == idleLabel; }));
}

void EditorSession::Driver::save(const std::string& name) {
  // A new file each time, so that the save asks nothing before it writes:
  // one left by an earlier round is another timetable than the one in hand.
  std::filesystem::remove(name);
  e2e::TerminalRun& terminal = run_.terminal();
  typeFileName(terminal, layout::saveButton.labelRow(), name);
  const std::string question(layout::exitQuestion);
  const auto asked = [&] {
    return terminal.text(layout::dialogueRow, layout::dialogueColumn, int(question.size())) == question;
  };
  // The timing ends when the exit question appears; answering it comes after and is not counted.
  record(figures_, Input::saveFile, run_.answer("\r", 0, asked));
  // Declines the question, so the editor goes on running and can take another save. The wait makes
  // sure the dialogue is gone first.
  terminal.send("n\r");
  if (!terminal.waitUntil([&] { return !asked(); })) throw std::runtime_error("no way back from the save");
  terminal.readUntilQuiet(20ms);
}

EditorSession::EditorSession(const EditorScenario& scenario, ProgramFigures& figures,
                             std::function<void(const PressRecord&)> afterPress,
                             const std::vector<PressRecord>* rehearsed)
    : scenario_(scenario), figures_(figures), run_({ORARIO_PROGRAM}, editorRunOptions(scenario)) {
  // Built in the body, since it keeps references to the run and the figures.
  driver_ = std::make_unique<Driver>(run_, parseTimetable(scenario.courseFile, "CORSI.INP"), figures_,
                                     std::move(afterPress), rehearsed);
  const Answer first = run_.firstScreen();
  // The corner at the end of the grid's last row shows that the grid was drawn to its end; a
  // partial screen is refused before it is recorded.
  if (run_.terminal().cell(gridLastRow(driver_->model()), screenColumns).text != "\u255B") {
    throw std::runtime_error(scenario.name + ": the first screen is not whole");
  }
  firstScreen_ = first.sent;
  recordFirstScreen(figures_, first);
}

// Defined here, where Driver is a complete type and can be destroyed through its pointer.
EditorSession::~EditorSession() = default;

// The course is passed by reference, so its value carries over from one cycle to the next.
void EditorSession::cycle() {
  if (!driver_->cycle(course_)) throw std::runtime_error(scenario_.name + ": no course can be placed");
}

void EditorSession::load(int count) {
  for (int i = 0; i < count; ++i, ++loads_) {
    // Alternates two files, so that a load brings in other lessons than the load before it.
    // Counted from 0, 20 loads end with number 19, which is odd and reads CORSI.INP again.
    driver_->load(loads_ % 2 == 0 ? scenario_.otherLessonsPath : "CORSI.INP");
  }
}

void EditorSession::save(const std::string& name) { driver_->save(name); }

// Must be the last call on a session, as the program has exited when it returns; a nonzero exit
// status throws.
void EditorSession::finish() {
  run_.terminal().send("\033");
  if (run_.terminal().waitForExit() != 0) throw std::runtime_error(scenario_.name + ": Esc did not end the editor");
}

namespace {

// Each block is a 4-byte length in the machine's own byte order, then the bytes: an answer of 300
// takes 304. The first screen leads and the answers follow in press order.
void writeAnswers(const std::string& path, const std::string& firstScreen, const std::vector<PressRecord>& presses) {
  std::ofstream out(path, std::ios::binary);
  const auto put = [&out](const std::string& bytes) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  put(firstScreen);
  for (const PressRecord& press : presses) put(press.answer);
  // A stream stays failed once a write fails, so this one check also catches an earlier block's
  // failure.
  if (!out) throw std::runtime_error("cannot write " + path);
}

MeasuredRun standIn(const std::string& firstScreen, const std::vector<PressRecord>& presses,
                    const std::string& answersPath, int rows) {
  // Written before the program starts, as its path is the program's argument.
  writeAnswers(answersPath, firstScreen, presses);
  return MeasuredRun({ORARIO_STAND_IN, answersPath}, {.rows = rows, .courseFile = std::nullopt});
}

}  // namespace

StandInSession::StandInSession(const std::string& firstScreen, const std::vector<PressRecord>& presses,
                               const std::string& answersPath, int rows, ProgramFigures& figures)
    : figures_(figures), run_(standIn(firstScreen, presses, answersPath, rows)) {
  recordFirstScreen(figures_, run_.firstScreen());
}

void StandInSession::press(const PressRecord& press) {
  e2e::TerminalRun& terminal = run_.terminal();
  const Answer answer =
      run_.answer(e2e::TerminalRun::pressReport(press.at.column, press.at.row), press.answer.size(), [&] {
        return terminal.text(layout::statusRow, layout::statusColumn, layout::statusWidth) == press.label;
      });
  // The times compare only if both programs sent the same bytes, so the match is checked before
  // anything is recorded.
  if (answer.sent != press.answer) throw std::runtime_error("the stand-in's answer is not the editor's");
  record(figures_, press.input, answer);
}

}  // namespace orario::bench
