// SPDX-License-Identifier: GPL-3.0-or-later
#include "null_subject_bench.h"

#include <stdexcept>

namespace orario::bench {

NullSubjectSession::NullSubjectSession(int rows, ProgramFigures& readerAlone, ProgramFigures& roundTrip)
    : readerAlone_(readerAlone),
      roundTrip_(roundTrip),
      run_({ORARIO_STAND_IN}, {.rows = rows, .courseFile = std::nullopt}) {
  run_.firstScreen(50ms);
}

void NullSubjectSession::press(Input input) {
  e2e::TerminalRun& terminal = run_.terminal();
  const std::string report = e2e::TerminalRun::pressReport(1, 1);
  const std::size_t release = report.rfind('\033');
  // The press alone, then the answer left waiting: the release that is
  // timed asks for nothing more.
  terminal.send(report.substr(0, release));
  if (!terminal.waitReadable(1s)) throw std::runtime_error("the null subject does not answer");
  record(readerAlone_, input, run_.answer(report.substr(release), 1, [] { return true; }));
  record(roundTrip_, input, run_.answer(report, 1, [] { return true; }));
}

}  // namespace orario::bench
