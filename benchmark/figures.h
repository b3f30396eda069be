#pragma once

#include <map>
#include <string>
#include <vector>

namespace orario::bench {

// Times in milliseconds, one per press or key.
struct Latencies {
  std::vector<double> milliseconds;
  void add(double ms) { milliseconds.push_back(ms); }
  double median() const { return quantile(0.5); }
  double p99() const { return quantile(0.99); }
  // The value below which the given share of the samples lie (nearest rank).
  double quantile(double share) const;
};

// What the terminal was sent for some actions, what they changed on it,
// and the fewest bytes that would have made the same changes.
struct Traffic {
  long actions = 0;
  long bytes = 0;
  long cellsChanged = 0;
  long boundBytes = 0;
  void add(long b, long cells, long bound) {
    ++actions;
    bytes += b;
    cellsChanged += cells;
    boundBytes += bound;
  }
  double bytesPerCell() const { return cellsChanged > 0 ? double(bytes) / double(cellsChanged) : 0; }
  double overBound() const { return boundBytes > 0 ? double(bytes) / double(boundBytes) : 0; }
};

struct Idle {
  double cpuPercent = 0;         // from the ticks of /proc/PID/stat
  double preciseCpuPercent = -1;  // from /proc/PID/schedstat; -1 when the kernel keeps none
  double wakeUpsPerSecond = 0;
};

// The kinds of input timed, in the order they are reported.
enum class Input { selectCourse, placeLesson, pickUp, drop, abandon, deleteLesson, loadFile, scrollKey };

const char* describe(Input input);

// What a program's inputs cost it beyond drawing: system calls and CPU time
// per input, and the memory it alone has written.
struct ProcessCosts {
  double systemCallsPerInput = 0;      // strace -c: a run with the inputs less one without
  double cpuMicrosecondsPerInput = 0;  // schedstat run time over the inputs
  long privateDirtyKb = 0;             // smaps_rollup after the inputs
  // Under valgrind's lackey, medians from the read of an input to the last
  // write of its answer; -1 without valgrind.
  double instructionsPerInput = -1;
  double codeLinesPerInput = -1;  // distinct 64-byte lines of code run
  double dataLinesPerInput = -1;  // distinct 64-byte lines of data read or written
};

// Everything measured of one program in one terminal.
struct ProgramFigures {
  std::string program;
  Latencies firstScreenTimes;  // one per start
  Traffic firstScreen;
  Idle idle;
  long peakResidentKb = 0;
  std::map<Input, Latencies> latency;
  std::map<Input, Traffic> traffic;
  ProcessCosts costs;
  // Every press or key of the run together.
  Latencies allInputs() const;
};

}  // namespace orario::bench
