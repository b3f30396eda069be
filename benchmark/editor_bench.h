#pragma once

#include <string>

#include "figures.h"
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

// The editor on the scenario's timetable: its first screen at each of
// `starts` starts, five seconds idle, `cycles` rounds of select, place, pick up, drop, "Rinuncia" and
// "Cancella" (which leave the timetable as it was), then `loads` times
// "Leggi File", of the other lessons and of CORSI.INP in turn.
ProgramFigures benchEditor(const EditorScenario& scenario, int starts, int cycles, int loads);

// The editor worked for the process costs: presses that select the first
// course with hours left and then "Rinuncia", in turn.
CostDriver editorCostDriver(const EditorScenario& scenario);

}  // namespace orario::bench
