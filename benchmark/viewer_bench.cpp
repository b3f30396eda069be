#include "viewer_bench.h"

#include "measured_run.h"

namespace orario::bench {

ProgramFigures benchViewer(const std::string& name, const std::vector<std::string>& command, int rows, int starts,
                            int keys) {
  ProgramFigures figures;
  figures.program = name;
  const e2e::RunOptions options{.rows = rows, .courseFile = std::nullopt};
  MeasuredRun::timeStarts(command, options, starts - 1, figures.firstScreenTimes);
  MeasuredRun run(command, options);
  const Answer first = run.firstScreen();
  figures.firstScreenTimes.add(first.milliseconds);
  figures.firstScreen.add(first.bytes, first.cellsChanged, first.boundBytes);
  figures.idle = run.idle(5s);
  const auto anyAnswer = [] { return true; };
  for (int i = 0; i < keys; ++i) {
    for (const char* key : {"\x05", "\x19"}) {
      const Answer a = run.answer([&] { run.terminal().send(key); }, anyAnswer);
      figures.latency[Input::scrollKey].add(a.milliseconds);
      figures.traffic[Input::scrollKey].add(a.bytes, a.cellsChanged, a.boundBytes);
    }
  }
  figures.peakResidentKb = run.peakResidentKb();
  return figures;
}

}  // namespace orario::bench
