// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "figures.h"
#include "measured_run.h"
#include "press_cycle.h"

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

// A press of a round as the editor took it: where, the status line it left,
// and the bytes of its answer.
struct PressRecord {
  Input input;
  Place at;
  std::string label;
  std::string answer;
};

// The editor running on the scenario's timetable, its figures written into
// `figures` as it is worked: the first screen when it starts, then whatever
// the caller asks, in any order beside other programs. `afterPress` is
// told of each press of a round once it is answered; `rehearsed`, where
// given, holds the presses of a first run, whose answers' sizes tell the
// reader when an answer is whole.
class EditorSession {
 public:
  EditorSession(const EditorScenario& scenario, ProgramFigures& figures,
                std::function<void(const PressRecord&)> afterPress = {},
                const std::vector<PressRecord>* rehearsed = nullptr);
  ~EditorSession();

  // All the editor wrote up to its first full screen.
  const std::string& firstScreen() const { return firstScreen_; }
  // One round of select, place, pick up, drop, "Rinuncia" and "Cancella"
  // (the timetable ends as it was), on the next course that can be placed.
  void cycle();
  // "Leggi File", of the other lessons and of CORSI.INP in turn.
  void load(int count);
  // "Salva File" onto `name`, its Enter timed to the question that follows
  // a save, answered no.
  void save(const std::string& name);
  void finish();  // Esc

  // What the presses read from the screen and how they are timed.
  struct Driver;

 private:
  EditorScenario scenario_;
  ProgramFigures& figures_;
  MeasuredRun run_;
  std::string firstScreen_;
  std::unique_ptr<Driver> driver_;
  int course_ = 1;
  int loads_ = 0;
};

// The floor: orario_bench_stand_in, which only polls, reads and writes, given
// the editor's first screen and answers beforehand in `answersPath`.
class StandInSession {
 public:
  StandInSession(const std::string& firstScreen, const std::vector<PressRecord>& presses,
                 const std::string& answersPath, int rows, ProgramFigures& figures);
  // The press as the editor took it, timed; the stand-in answers it with the editor's bytes.
  void press(const PressRecord& press);

 private:
  ProgramFigures& figures_;
  MeasuredRun run_;
};

}  // namespace orario::bench
