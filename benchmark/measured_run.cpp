// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured_run.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "byte_bound.h"
#include "process_probe.h"
#include "screen_snapshot.h"

namespace orario::bench {

namespace {

// Starts a program in the harness's terminal and turns each input into an Answer, which the record
// functions file among a program's figures. The constructor launches the process, firstScreen
// waits until it falls quiet, and answer compares the screen before and after an exchange to get
// the cells changed and the byte bound. Throughout, seen_ and lastBytes_ hold how much output has
// been noted and when it was read, and the line-drawing state is carried from one answer to the
// next.
double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

void record(ProgramFigures& figures, Input input, const Answer& answer) {
  figures.latency[input].add(answer.milliseconds);
  figures.traffic[input].add(answer.bytes(), answer.cellsChanged, answer.boundBytes, answer.slowLineMilliseconds());
  // File loads and writes are kept out, so that the mean CPU time per input covers presses alone.
  if (isPress(input)) figures.cpuMicroseconds.push_back(answer.cpuMicroseconds);
}

void recordFirstScreen(ProgramFigures& figures, const Answer& answer) {
  figures.firstScreenTimes.add(answer.milliseconds);
  figures.firstScreen.add(answer.bytes(), answer.cellsChanged, answer.boundBytes, answer.slowLineMilliseconds());
}

MeasuredRun::MeasuredRun(const std::vector<std::string>& command, e2e::RunOptions options) : options_(options) {
  std::string words;
  for (const std::string& word : command) words += (words.empty() ? "" : "\x1f") + word;
  // Must be set before the TerminalRun is made, because the child takes its environment when it
  // starts. The variable belongs to the whole process, so each new run overwrites it.
  setenv("ORARIO_BENCH_COMMAND", words.c_str(), 1);  // read by the harness's child, see exec_from_environment
  // The options are moved away here; later calls use the copy in options_ for the rows and
  // columns.
  run_ = std::make_unique<e2e::TerminalRun>(std::move(options));
  // From the making of the program's process: the harness's own set-up (a
  // directory, the editor's CORSI.INP, the emulator) is no part of its start.
  started_ = run_->started();
  // Its own child: other programs may run beside it.
  pid_ = run_->pid();
  if (pid_ <= 0) throw std::runtime_error("no child process for " + command.front());
  lastBytes_ = started_;
}

void MeasuredRun::followLineDrawingSet() {
  const std::string& output = run_->output();
  // A designation may have begun in the last bytes looked at.
  const std::size_t from = std::min(lineDrawingScanned_, output.size()) - std::min<std::size_t>(lineDrawingScanned_, 2);
  // Where the new output holds no designation, the earlier state stands. One such as ESC ( 0 takes
  // three bytes, so after 100 bytes scanned the search resumes at 98.
  if (const std::optional<bool> after = lineDrawingSetAfter(std::string_view(output).substr(from))) {
    inLineDrawingSet_ = *after;
  }
  lineDrawingScanned_ = output.size();
}

void MeasuredRun::readFor(std::chrono::milliseconds span) {
  // The time the bytes were read, not the time the emulator has taken them:
  // drawing them in the emulator is the benchmark's own work.
  run_->waitUntil(
      [&] {
        if (run_->output().size() != seen_) {
          seen_ = run_->output().size();
          lastBytes_ = run_->lastRead();
        }
        // Never satisfied, so the wait lasts the whole span and the condition serves only to note
        // new output.
        return false;
      },
      span);
}

Answer MeasuredRun::firstScreen(std::chrono::milliseconds quiet, std::chrono::seconds within) {
  const auto deadline = started_ + within;
  // Silence counts only once something has been written. With the last bytes at 40 ms and a quiet
  // of 300 ms, the loop ends near 340 ms, but the time reported is 40 ms. A program that keeps
  // writing runs into the deadline too.
  while (seen_ == 0 || Clock::now() - lastBytes_ < quiet) {
    if (Clock::now() > deadline) {
      throw std::runtime_error("no first screen within " + std::to_string(within.count()) + " s");
    }
    readFor(5ms);
  }
  const ScreenSnapshot shown = takeSnapshot(*run_, options_.rows, options_.columns);
  const ScreenSnapshot blank = blankScreen(options_.rows, options_.columns);
  const std::string sent = run_->output().substr(0, seen_);
  return {millisecondsBetween(started_, lastBytes_), sent, changedCells(blank, shown),
          byteBound(blank, shown, TerminalStart{}) + modeBytes(sent)};
}

Answer MeasuredRun::answer(const std::string& input, std::size_t expectedBytes, const std::function<bool()>& complete,
                           std::chrono::milliseconds quiet) {
  // The screen, cursor, pen and character set must all be taken before the input is sent, since
  // the bound is reckoned from the state the answer starts in.
  const ScreenSnapshot before = takeSnapshot(*run_, options_.rows, options_.columns);
  const auto [cursorRow, cursorColumn] = run_->cursorPosition();
  followLineDrawingSet();
  const TerminalStart start{cursorRow, cursorColumn, run_->pen(), inLineDrawingSet_};
  // Output already there belongs to earlier inputs; the answer's bytes are those from this offset
  // on.
  const std::size_t from = seen_ = run_->output().size();
  const long long cpuBefore = e2e::sampleProcess(pid_).runNanoseconds;
  const e2e::TerminalRun::Exchange exchange = run_->exchange(input, expectedBytes, quiet);
  const auto sent = exchange.sent;
  lastBytes_ = exchange.lastRead;
  seen_ = run_->output().size();
  // The exchange may have read everything already, in which case the loop ends at once or only
  // waits out the quiet span.
  while (seen_ == from || !complete() || Clock::now() - lastBytes_ < quiet) {
    if (Clock::now() - sent > 10s) {
      throw std::runtime_error("no answer within 10 s; row 25: " + run_->rowText(options_.rows >= 25 ? 25 : 1));
    }
    readFor(2ms);
  }
  // Sampled after the quiet span, so work the program does following its last byte is counted as
  // well. The counter is in nanoseconds: a difference of 250,000 becomes 250 microseconds.
  const long long cpuAfter = e2e::sampleProcess(pid_).runNanoseconds;
  const ScreenSnapshot after = takeSnapshot(*run_, options_.rows, options_.columns);
  return {millisecondsBetween(sent, lastBytes_), run_->output().substr(from, seen_ - from), changedCells(before, after),
          byteBound(before, after, start), double(cpuAfter - cpuBefore) / 1000.0};
}

void MeasuredRun::timeStarts(const std::vector<std::string>& command, const e2e::RunOptions& options, int starts,
                             Latencies& times, std::vector<long>* privateDirtyKb) {
  for (int i = 0; i < starts; ++i) {
    // A new process for each start; its memory is read while the run is still in scope.
    MeasuredRun run(command, options);
    times.add(run.firstScreen().milliseconds);
    if (privateDirtyKb) privateDirtyKb->push_back(run.privateDirtyKb());
  }
}

long MeasuredRun::privateDirtyKb() const { return e2e::sampleProcess(pid_).privateDirtyKb; }


}  // namespace orario::bench
