#include "process_costs.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

long callsOfARun(const CostDriver& driver, int inputs) {
  char pattern[] = "/tmp/orario-strace-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) throw std::runtime_error("no file for strace");
  close(fd);
  std::vector<std::string> command = {"strace", "-f", "-c", "-o", pattern};
  command.insert(command.end(), driver.command.begin(), driver.command.end());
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
  return costs;
}

}  // namespace orario::bench
