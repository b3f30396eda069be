#include "process_costs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "footprint_trace.h"
#include "measured_run.h"
#include "process_probe.h"

namespace orario::bench {

namespace {

// The calls of the summary's "total" line: "100.00  0.001  2  364  12 total".
long totalCalls(const std::string& summaryPath) {
  std::ifstream summary(summaryPath);
  for (std::string row; std::getline(summary, row);) {
    std::istringstream words(row);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (fields.size() >= 5 && fields.back() == "total") return std::atol(fields[3].c_str());
  }
  throw std::runtime_error("no strace summary in " + summaryPath);
}

// The program's command run under `tool`.
std::vector<std::string> under(std::vector<std::string> tool, const CostDriver& driver) {
  tool.insert(tool.end(), driver.command.begin(), driver.command.end());
  return tool;
}

long callsOfARun(const CostDriver& driver, int inputs) {
  char pattern[] = "/tmp/orario-strace-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) throw std::runtime_error("no file for strace");
  close(fd);
  const std::vector<std::string> command = under({"strace", "-f", "-c", "-o", pattern}, driver);
  {
    MeasuredRun run(command, driver.options);
    run.firstScreen();
    for (int i = 0; i < inputs; ++i) driver.input(run.terminal(), i);
    driver.end(run.terminal());
    if (!run.terminal().waitForExit()) throw std::runtime_error(driver.command.front() + " did not end under strace");
  }
  const long calls = totalCalls(pattern);
  unlink(pattern);
  return calls;
}

// Enough answers for steady medians: under lackey a press takes the
// program some milliseconds.
constexpr int footprintInputs = 40;

// Asked once: every program of the run is counted or none.
bool valgrindInstalled() {
  static const bool installed = std::system("valgrind --version >/dev/null 2>&1") == 0;
  return installed;
}

// The program under lackey, its log read through a pipe as it is written
// (a file would take hundreds of megabytes).
Footprint footprintOfARun(const CostDriver& driver, int inputs) {
  int log[2];
  if (pipe(log) != 0) throw std::runtime_error("no pipe for valgrind's log");
  fcntl(log[0], F_SETFD, FD_CLOEXEC);  // only the write end is the program's
  const std::vector<std::string> command = under(
      {"valgrind", "--tool=lackey", "--trace-mem=yes", "--trace-syscalls=yes", "--log-fd=" + std::to_string(log[1])},
      driver);
  FootprintTrace trace;
  std::thread reader([&trace, fd = log[0]] {
    FILE* in = fdopen(fd, "r");
    char* text = nullptr;
    std::size_t room = 0;
    for (ssize_t n; (n = getline(&text, &room, in)) > 0;) {
      trace.line(std::string_view(text, static_cast<std::size_t>(n) - (text[n - 1] == '\n' ? 1 : 0)));
    }
    std::free(text);
    std::fclose(in);
  });
  try {
    MeasuredRun run(command, driver.options);
    close(log[1]);  // the program's copy is its own: the log ends when it does
    log[1] = -1;
    // Slowed some fifty times, a start takes seconds and may pause.
    run.firstScreen(2s, 180s);
    for (int i = 0; i < inputs; ++i) driver.input(run.terminal(), i);
    driver.end(run.terminal());
    if (!run.terminal().waitForExit(60s)) {
      throw std::runtime_error(driver.command.front() + " did not end under valgrind");
    }
  } catch (...) {
    if (log[1] >= 0) close(log[1]);
    reader.join();
    throw;
  }
  reader.join();
  trace.finish();
  return medianOfLast(trace.answers(), static_cast<std::size_t>(inputs));
}

}  // namespace

ProcessCosts measureCosts(const CostDriver& driver, int inputs) {
  ProcessCosts costs;
  {
    MeasuredRun run(driver.command, driver.options);
    run.firstScreen();
    const e2e::ProcessSample before = e2e::sampleProcess(run.pid());
    for (int i = 0; i < inputs; ++i) driver.input(run.terminal(), i);
    const e2e::ProcessSample after = e2e::sampleProcess(run.pid());
    costs.cpuMicrosecondsPerInput = double(after.runNanoseconds - before.runNanoseconds) / 1000.0 / inputs;
    costs.privateDirtyKb = after.privateDirtyKb;
    driver.end(run.terminal());
    run.terminal().waitForExit();
  }
  const long without = callsOfARun(driver, 0);
  const long with = callsOfARun(driver, inputs);
  costs.systemCallsPerInput = double(with - without) / inputs;
  if (valgrindInstalled()) {
    const Footprint footprint = footprintOfARun(driver, std::min(inputs, footprintInputs));
    costs.instructionsPerInput = double(footprint.instructions);
    costs.codeLinesPerInput = double(footprint.codeLines);
    costs.dataLinesPerInput = double(footprint.dataLines);
  }
  return costs;
}

}  // namespace orario::bench
