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

CostDriver viewerCostDriver(const std::vector<std::string>& command, int rows, const std::string& quit) {
  CostDriver driver;
  driver.command = command;
  driver.options = {.rows = rows, .courseFile = std::nullopt};
  driver.input = [](e2e::TerminalRun& run, int i) {
    const std::size_t before = run.output().size();
    run.send(i % 2 == 0 ? "\x05" : "\x19");
    if (!run.waitUntil([&] { return run.output().size() > before; })) throw std::runtime_error("no answer to a key");
    run.readUntilQuiet(5ms);
  };
  driver.end = [quit](e2e::TerminalRun& run) { run.send(quit); };
  return driver;
}

}  // namespace orario::bench
