#include "editor_bench.h"

#include <random>
#include <stdexcept>
#include <vector>

#include "files/timetable_file.h"
#include "measured_run.h"
#include "press_cycle.h"
#include "screen/layout.h"
#include "screen/screen_buffer.h"

namespace orario::bench {

namespace {

constexpr int loadRow = layout::loadButton.labelRow();
constexpr int abandonRow = layout::abandonButton.labelRow();

class EditorDriver {
 public:
  EditorDriver(MeasuredRun& run, const TimetableModel& model, ProgramFigures& figures)
      : run_(run), model_(model), figures_(figures) {}

  bool cycle(int course) { return pressCycle(*this, model_, course, random_); }
  void load(const std::string& name);

  // A press, timed, that must leave the status line showing `label`.
  void press(Input input, Place at, const std::string& label) {
    const Answer a = run_.answer([&] { run_.terminal().press(at.column, at.row); }, [&] { return status() == label; });
    figures_.latency[input].add(a.milliseconds);
    figures_.traffic[input].add(a.bytes, a.cellsChanged, a.boundBytes);
  }
  std::vector<Place> greenMarks(int year);

 private:
  std::string status() { return run_.terminal().text(layout::statusRow, layout::statusColumn, layout::statusWidth); }

  MeasuredRun& run_;
  const TimetableModel& model_;
  ProgramFigures& figures_;
  std::mt19937 random_{7};
};

std::vector<Place> EditorDriver::greenMarks(int year) {
  std::vector<Place> marks;
  for (int day = 1; day <= 6; ++day) {
    for (int hour = 1; hour <= model_.hourCount; ++hour) {
      const Place p{cellColumn(Section::A, day), cellRow(model_, year, hour)};
      const e2e::ScreenCell cell = run_.terminal().cell(p.row, p.column);
      if (cell.text == "\u2588" && cell.foreground == 10) marks.push_back(p);
    }
  }
  return marks;
}

void EditorDriver::load(const std::string& name) {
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
  const Answer a = run_.answer([&] { terminal.send("\r"); }, [&] { return status() == idleLabel; });
  figures_.latency[Input::loadFile].add(a.milliseconds);
  figures_.traffic[Input::loadFile].add(a.bytes, a.cellsChanged, a.boundBytes);
}

}  // namespace

ProgramFigures benchEditor(const EditorScenario& scenario, int starts, int cycles, int loads) {
  const TimetableModel model = parseTimetable(scenario.courseFile, "CORSI.INP");
  ProgramFigures figures;
  figures.program = "orario";
  const e2e::RunOptions options{.rows = scenario.rows, .courseFile = scenario.courseFile};
  MeasuredRun::timeStarts({ORARIO_PROGRAM}, options, starts - 1, figures.firstScreenTimes);
  MeasuredRun run({ORARIO_PROGRAM}, options);
  const Answer first = run.firstScreen();
  if (run.terminal().cell(gridLastRow(model), screenColumns).text != "\u255B") {
    throw std::runtime_error(scenario.name + ": the first screen is not whole");
  }
  figures.firstScreenTimes.add(first.milliseconds);
  figures.firstScreen.add(first.bytes, first.cellsChanged, first.boundBytes);
  figures.idle = run.idle(5s);

  EditorDriver driver(run, model, figures);
  for (int done = 0, course = 1, misses = 0; done < cycles; course = course % model.courseCount + 1) {
    if (driver.cycle(course)) {
      ++done;
      misses = 0;
    } else if (++misses > model.courseCount) {
      throw std::runtime_error(scenario.name + ": no course can be placed");
    }
  }
  for (int i = 0; i < loads; ++i) driver.load(i % 2 == 0 ? scenario.otherLessonsPath : "CORSI.INP");
  figures.peakResidentKb = run.peakResidentKb();

  run.terminal().send("\033");
  if (run.terminal().waitForExit() != 0) throw std::runtime_error(scenario.name + ": Esc did not end the editor");
  return figures;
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
  driver.options = {.rows = scenario.rows, .courseFile = scenario.courseFile};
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
