#include "editor_bench.h"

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

e2e::RunOptions editorRunOptions(const EditorScenario& scenario) {
  return {.rows = scenario.rows, .courseFile = scenario.courseFile};
}

struct EditorSession::Driver {
  Driver(MeasuredRun& run, TimetableModel model, ProgramFigures& figures)
      : run_(run), model_(std::move(model)), figures_(figures) {}

  bool cycle(int& course) { return pressCycleOnNextCourse(*this, model_, course, random_); }
  void load(const std::string& name);

  // A press, timed, that must leave the status line showing `label`.
  void press(Input input, Place at, const std::string& label) {
    record(figures_, input, run_.answer([&] { run_.terminal().press(at.column, at.row); }, [&] { return status() == label; }));
  }
  std::vector<Place> greenMarks(int year);

  const TimetableModel& model() const { return model_; }

 private:
  std::string status() { return run_.terminal().text(layout::statusRow, layout::statusColumn, layout::statusWidth); }

  MeasuredRun& run_;
  TimetableModel model_;
  ProgramFigures& figures_;
  std::mt19937 random_{7};
};

std::vector<Place> EditorSession::Driver::greenMarks(int year) {
  std::vector<Place> marks;
  for (int day = 1; day <= 6; ++day) {
    for (int hour = 1; hour <= model_.hourCount; ++hour) {
      const Place p{cellColumn(Section::A, day), cellRow(model_, year, hour)};
      if (e2e::showsBlock(run_.terminal().cell(p.row, p.column), 10)) marks.push_back(p);
    }
  }
  return marks;
}

void EditorSession::Driver::load(const std::string& name) {
  e2e::TerminalRun& terminal = run_.terminal();
  terminal.press(menuColumn, loadRow);
  const std::string prompt(layout::fileNamePrompt);
  if (!terminal.waitUntil([&] { return terminal.text(layout::dialogueRow, layout::dialogueColumn, int(prompt.size())) == prompt; })) {
    throw std::runtime_error("no \"File ? \" prompt");
  }
  terminal.send(name);
  const int nameColumn = layout::dialogueColumn + int(prompt.size());
  if (!terminal.waitUntil([&] { return terminal.text(layout::dialogueRow, nameColumn, int(name.size())) == name; })) {
    throw std::runtime_error("the typed name is not echoed");
  }
  terminal.readUntilQuiet(20ms);
  record(figures_, Input::loadFile, run_.answer([&] { terminal.send("\r"); }, [&] { return status() == idleLabel; }));
}

EditorSession::EditorSession(const EditorScenario& scenario, ProgramFigures& figures)
    : scenario_(scenario), figures_(figures), run_({ORARIO_PROGRAM}, editorRunOptions(scenario)) {
  driver_ = std::make_unique<Driver>(run_, parseTimetable(scenario.courseFile, "CORSI.INP"), figures_);
  const Answer first = run_.firstScreen();
  if (run_.terminal().cell(gridLastRow(driver_->model()), screenColumns).text != "\u255B") {
    throw std::runtime_error(scenario.name + ": the first screen is not whole");
  }
  recordFirstScreen(figures_, first);
}

EditorSession::~EditorSession() = default;

void EditorSession::idle() { figures_.idle = run_.idle(5s); }

void EditorSession::cycle() {
  if (!driver_->cycle(course_)) throw std::runtime_error(scenario_.name + ": no course can be placed");
}

void EditorSession::load(int count) {
  for (int i = 0; i < count; ++i, ++loads_) {
    driver_->load(loads_ % 2 == 0 ? scenario_.otherLessonsPath : "CORSI.INP");
  }
}

void EditorSession::finish() {
  figures_.peakResidentKb = run_.peakResidentKb();
  run_.terminal().send("\033");
  if (run_.terminal().waitForExit() != 0) throw std::runtime_error(scenario_.name + ": Esc did not end the editor");
}

CostDriver editorCostDriver(const EditorScenario& scenario) {
  const TimetableModel model = parseTimetable(scenario.courseFile, "CORSI.INP");
  int listRow = 0;
  for (int course = 1; course <= model.courseCount && listRow == 0; ++course) {
    if (model.courses[static_cast<std::size_t>(course)].hoursLeft > 0) listRow = course + 1;
  }
  if (listRow == 0) throw std::runtime_error(scenario.name + ": no course has hours left");
  CostDriver driver;
  driver.command = {ORARIO_PROGRAM};
  driver.options = editorRunOptions(scenario);
  driver.input = [listRow](e2e::TerminalRun& run, int i) {
    const bool select = i % 2 == 0;
    run.press(select ? layout::courseNameColumn : menuColumn, select ? listRow : abandonRow);
    const std::string& label = select ? insertLabel : idleLabel;
    if (!run.waitUntil([&] {
          return run.text(layout::statusRow, layout::statusColumn, layout::statusWidth) == label;
        })) {
      throw std::runtime_error("no answer to a press");
    }
  };
  driver.end = [](e2e::TerminalRun& run) { run.send("\033"); };
  return driver;
}

}  // namespace orario::bench
