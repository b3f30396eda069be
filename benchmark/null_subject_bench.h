// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "figures.h"
#include "measured_run.h"

namespace orario::bench {

// What the measuring itself costs: the stand-in without answers, which
// answers each press with one byte at once, in the same kind of terminal as
// the others.
class NullSubjectSession {
 public:
  NullSubjectSession(int rows, ProgramFigures& readerAlone, ProgramFigures& roundTrip);

  // A press timed twice: with its answer already waiting when the press is
  // written, which leaves the reader's own work (a write, a poll that
  // returns at once, a read); and answered through the pseudo-terminal,
  // which adds the kernel's passing of the bytes both ways and the waking
  // of both sides, as every program measured has it.
  void press(Input input);

 private:
  ProgramFigures& readerAlone_;
  ProgramFigures& roundTrip_;
  MeasuredRun run_;
};

}  // namespace orario::bench
