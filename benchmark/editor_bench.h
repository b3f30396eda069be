#pragma once

#include <memory>
#include <random>
#include <string>

#include "figures.h"
#include "measured_run.h"
#include "process_costs.h"

namespace orario::bench {

struct EditorScenario {
  std::string name;
  std::string courseFile;  // the CORSI.INP it starts with
  int rows = 25;
  // A timetable of the same courses with other lessons placed, to load in
  // turn with CORSI.INP: each load then redraws every lesson.
  std::string otherLessonsPath;
};

e2e::RunOptions editorRunOptions(const EditorScenario& scenario);

// The editor running on the scenario's timetable, its figures written into
// `figures` as it is worked: the first screen when it starts, then whatever
// the caller asks, in any order beside other programs.
class EditorSession {
 public:
  EditorSession(const EditorScenario& scenario, ProgramFigures& figures);
  ~EditorSession();

  void idle();  // five seconds
  // One round of select, place, pick up, drop, "Rinuncia" and "Cancella"
  // (the timetable ends as it was), on the next course that can be placed.
  void cycle();
  // "Leggi File", of the other lessons and of CORSI.INP in turn.
  void load(int count);
  // The peak memory, then Esc.
  void finish();

  // What the presses read from the screen and how they are timed.
  struct Driver;

 private:
  EditorScenario scenario_;
  ProgramFigures& figures_;
  MeasuredRun run_;
  std::unique_ptr<Driver> driver_;
  int course_ = 1;
  int loads_ = 0;
};

// The editor worked for the process costs: presses that select the first
// course with hours left and then "Rinuncia", in turn.
CostDriver editorCostDriver(const EditorScenario& scenario);

}  // namespace orario::bench
