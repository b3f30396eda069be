// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "figures.h"
#include "terminal_run.h"

namespace orario::bench {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What one input brought: the time from writing it into the pseudo-terminal
// to the last byte of the answer, the bytes (and what they were), the cells
// they changed, the fewest bytes for the same change (see byteBound), and
// the CPU time the program took meanwhile.
struct Answer {
  double milliseconds = 0;
  std::string sent;
  long cellsChanged = 0;
  long boundBytes = 0;
  double cpuMicroseconds = 0;
  long bytes() const { return static_cast<long>(sent.size()); }
  // Through a 9,600-baud line: the answer's bytes follow each other on it
  // from the moment they are written.
  double slowLineMilliseconds() const { return milliseconds + double(sent.size()) / slowLineBytesPerMillisecond; }
};

// An input's time and bytes, or the first screen's, kept among a program's figures.
void record(ProgramFigures& figures, Input input, const Answer& answer);
void recordFirstScreen(ProgramFigures& figures, const Answer& answer);

// A program started in the harness's pseudo-terminal, with the clock and
// the /proc figures around it.
class MeasuredRun {
 public:
  MeasuredRun(const std::vector<std::string>& command, e2e::RunOptions options);

  e2e::TerminalRun& terminal() { return *run_; }
  pid_t pid() const { return pid_; }

  // The first picture: all the program writes until it has been quiet for
  // a while; its time counts from the making of its process, its cells
  // from a blank terminal. Throws when none has come `within`.
  Answer firstScreen(std::chrono::milliseconds quiet = 300ms, std::chrono::seconds within = 10s);
  // The program's private dirty memory now, in kB.
  long privateDirtyKb() const;
  // Writes `input` and reads the answer leanly (see TerminalRun::exchange),
  // `expectedBytes` of it where they are known (0: not known), then reads
  // on until `complete` holds and nothing more has come for `quiet`: bytes
  // that come late count in its time. Throws when no answer comes.
  Answer answer(const std::string& input, std::size_t expectedBytes, const std::function<bool()>& complete,
                std::chrono::milliseconds quiet = 10ms);

  // The time to the first screen of `starts` more runs of the program.
  static void timeStarts(const std::vector<std::string>& command, const e2e::RunOptions& options, int starts,
                         Latencies& times, std::vector<long>* privateDirtyKb = nullptr);

 private:
  // Reads for the given span, noting when the last bytes came.
  void readFor(std::chrono::milliseconds span);

  e2e::RunOptions options_;
  Clock::time_point started_;
  std::unique_ptr<e2e::TerminalRun> run_;
  pid_t pid_ = -1;
  std::size_t seen_ = 0;
  // Whether the terminal is in its line-drawing set after the output up to
  // lineDrawingScanned_: for the bound of the next answer.
  void followLineDrawingSet();
  bool inLineDrawingSet_ = false;
  std::size_t lineDrawingScanned_ = 0;
  Clock::time_point lastBytes_;
};

}  // namespace orario::bench
