#include "viewer_bench.h"

#include <stdexcept>

namespace orario::bench {

e2e::RunOptions viewerRunOptions(int rows) { return {.rows = rows, .courseFile = std::nullopt}; }

ViewerSession::ViewerSession(const std::vector<std::string>& command, int rows, ProgramFigures& figures)
    : figures_(figures), run_(command, viewerRunOptions(rows)) {
  recordFirstScreen(figures_, run_.firstScreen());
}

void ViewerSession::idle() { figures_.idle = run_.idle(std::chrono::seconds(5)); }

void ViewerSession::scrollForwardAndBack() {
  const auto anyAnswer = [] { return true; };
  for (const char* key : {"\x05", "\x19"}) {
    record(figures_, Input::scrollKey, run_.answer([&] { run_.terminal().send(key); }, anyAnswer));
  }
}

void ViewerSession::finish() { figures_.peakResidentKb = run_.peakResidentKb(); }

CostDriver viewerCostDriver(const std::vector<std::string>& command, int rows, const std::string& quit) {
  CostDriver driver;
  driver.command = command;
  driver.options = viewerRunOptions(rows);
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
