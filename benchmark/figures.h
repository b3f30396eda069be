// SPDX-License-Identifier: GPL-3.0-or-later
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

// A 9,600-baud line: ten bits a byte, one byte after another.
constexpr double slowLineBytesPerMillisecond = 0.96;

// What the terminal was sent for some actions, what they changed on it,
// and the fewest bytes that would have made the same changes.
struct Traffic {
  long actions = 0;
  long bytes = 0;
  long cellsChanged = 0;
  long boundBytes = 0;
  double slowLineMilliseconds = 0;  // to the last byte through the slow line
  void add(long b, long cells, long bound, double slowLine) {
    ++actions;
    bytes += b;
    cellsChanged += cells;
    boundBytes += bound;
    slowLineMilliseconds += slowLine;
  }
  double each(double total) const { return actions > 0 ? total / double(actions) : 0; }
  double overBound() const { return boundBytes > 0 ? double(bytes) / double(boundBytes) : 0; }
};

// The kinds of input timed, in the order they are reported.
enum class Input {
  selectCourse,
  placeLesson,
  pickUp,
  drop,
  abandon,
  deleteLesson,
  loadFile,
  saveFile,
  searchHighlight,
  fileWrite,  // vim's :w
};

// A press or key answered on the screen; a file read or written is none.
constexpr bool isPress(Input input) {
  return input != Input::loadFile && input != Input::saveFile && input != Input::fileWrite;
}

const char* describe(Input input);

// Everything measured of one program in one terminal.
struct ProgramFigures {
  std::string program;
  Latencies firstScreenTimes;  // one per start
  Traffic firstScreen;
  // Private dirty memory (smaps_rollup) once the first screen is whole, one per start measured.
  std::vector<long> firstScreenPrivateDirtyKb;
  std::map<Input, Latencies> latency;
  std::map<Input, Traffic> traffic;
  std::vector<double> cpuMicroseconds;  // one per press or key, from its process's schedstat run time
  // Every press or key of the run together, files read and written left
  // out: not a press answered.
  Latencies allInputs() const;
  double cpuMicrosecondsPerInput() const;
};

}  // namespace orario::bench
