#include "report.h"

#include <cstdio>
#include <functional>

namespace orario::bench {

namespace {

// What the editor is meant to reach.
constexpr double idleAim = 0.5, latencyAim = 2, bytesPerCellAim = 4, firstScreenAim = 20, residentAimMiB = 6;
constexpr double systemCallsAim = 4, privateDirtyAimKb = 450;
// The bytes of an action at most this many times the fewest for its change.
constexpr double boundAim = 1.05;

std::string number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string verdict(double value, double aim) { return number("< %g ", aim) + (value < aim ? "met" : "MISSED"); }
std::string atMost(double value, double aim) { return number("<= %g ", aim) + (value <= aim ? "met" : "MISSED"); }

void line(std::ostream& out, const std::string& label, const std::vector<std::string>& cells,
          const std::vector<int>& widths) {
  char text[96];
  std::snprintf(text, sizeof text, "  %-44s", label.c_str());
  out << text;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    std::snprintf(text, sizeof text, "%*s", i < widths.size() ? widths[i] : 12, cells[i].c_str());
    out << text;
  }
  out << '\n';
}

const std::vector<int> comparisonWidths = {9, 9, 8, 13, 8, 16};

// A figure of the editor beside those of less and vim, and the ratio.
// `inclusive`: the aim is "at most" rather than "below"; `atMostLess`: the
// aim is less's own figure.
void compare(std::ostream& out, const ScenarioFigures& s, const std::string& label, const char* format,
             const std::function<double(const ProgramFigures&)>& figure, double aim = 0, bool inclusive = false,
             bool atMostLess = false) {
  const double e = figure(s.editor), l = figure(s.less), v = figure(s.vim);
  const auto ratio = [&](double other) { return other > 0 ? number("%.2fx", e / other) : std::string("-"); };
  std::string aimed;
  if (atMostLess) {
    aimed = std::string("<= less ") + (e <= l ? "met" : "MISSED");
  } else if (aim > 0) {
    aimed = inclusive ? atMost(e, aim) : verdict(e, aim);
  }
  line(out, label, {number(format, e), number(format, l), ratio(l), number(format, v), ratio(v), aimed},
       comparisonWidths);
}

const std::vector<int> inputWidths = {10, 9, 9, 11, 11, 11, 13, 11, 9, 15};

// `boundAimed`: the action's bytes are meant to come within boundAim of the
// bound. The viewers' scrolling is left out of it: the bound draws cells,
// it does not scroll them.
void inputLine(std::ostream& out, const std::string& label, const Traffic& t, const Latencies* times,
               double aim = 0, bool boundAimed = false, bool bounded = true) {
  const double each = t.actions > 0 ? 1.0 / double(t.actions) : 0;
  line(out, label,
       {times ? number("%.2f", times->median()) : "-", times ? number("%.2f", times->p99()) : "-",
        number("%.0f", double(t.actions)), number("%.0f", double(t.bytes) * each),
        number("%.0f", double(t.cellsChanged) * each), number("%.2f", t.bytesPerCell()),
        aim > 0 ? verdict(t.bytesPerCell(), aim) : "", bounded ? number("%.0f", double(t.boundBytes) * each) : "-",
        bounded ? number("%.2fx", t.overBound()) : "-", boundAimed ? atMost(t.overBound(), boundAim) : ""},
       inputWidths);
}

bool boundAimed(Input input) {
  return input == Input::selectCourse || input == Input::placeLesson || input == Input::pickUp ||
         input == Input::deleteLesson;
}

void scenario(std::ostream& out, const ScenarioFigures& s) {
  out << "\n" << s.title << "\n";
  line(out, "", {"orario", "less", "x less", "vim -u NONE", "x vim", "aim"}, comparisonWidths);
  compare(out, s, "idle CPU, % of a core (stat ticks, 5 s)", "%.2f", [](auto& f) { return f.idle.cpuPercent; },
          idleAim);
  compare(out, s, "idle CPU, % of a core (schedstat run time)", "%.3f",
          [](auto& f) { return f.idle.preciseCpuPercent; });
  compare(out, s, "idle wake-ups per second", "%.1f", [](auto& f) { return f.idle.wakeUpsPerSecond; });
  compare(out, s, "press (orario) or key to screen, median ms", "%.2f",
          [](auto& f) { return f.allInputs().median(); }, latencyAim);
  compare(out, s, "  ... beside less", "%.2f", [](auto& f) { return f.allInputs().median(); }, 0, false, true);
  compare(out, s, "press (orario) or key to screen, p99 ms", "%.2f", [](auto& f) { return f.allInputs().p99(); });
  compare(out, s, "start to first full screen, median ms", "%.1f",
          [](auto& f) { return f.firstScreenTimes.median(); }, firstScreenAim);
  compare(out, s, "  ... beside less", "%.1f", [](auto& f) { return f.firstScreenTimes.median(); }, 0, false, true);
  compare(out, s, "first screen, bytes sent", "%.0f", [](auto& f) { return double(f.firstScreen.bytes); });
  compare(out, s, "peak resident memory (VmHWM), MiB", "%.2f",
          [](auto& f) { return double(f.peakResidentKb) / 1024.0; }, residentAimMiB);
  compare(out, s, "system calls per press or key (strace -c)", "%.2f",
          [](auto& f) { return f.costs.systemCallsPerInput; }, systemCallsAim, true);
  compare(out, s, "CPU per press or key, microseconds", "%.1f", [](auto& f) { return f.costs.cpuMicrosecondsPerInput; },
          0, false, true);
  if (s.editor.costs.instructionsPerInput >= 0) {
    compare(out, s, "to the answer (lackey): instructions", "%.0f",
            [](auto& f) { return f.costs.instructionsPerInput; });
    compare(out, s, "  distinct 64-byte lines of code run", "%.0f", [](auto& f) { return f.costs.codeLinesPerInput; });
    compare(out, s, "  distinct 64-byte lines of data touched", "%.0f",
            [](auto& f) { return f.costs.dataLinesPerInput; });
  }
  compare(out, s, "private dirty memory (smaps_rollup), kB", "%.0f",
          [](auto& f) { return double(f.costs.privateDirtyKb); }, privateDirtyAimKb, true);

  out << "\n";
  line(out, "each input",
       {"median ms", "p99 ms", "samples", "bytes each", "cells each", "bytes/cell", "aim", "bound each", "x bound",
        "aim"},
       inputWidths);
  inputLine(out, "orario: first screen", s.editor.firstScreen, nullptr, 0, true);
  for (const auto& [input, times] : s.editor.latency) {
    inputLine(out, std::string("orario: ") + describe(input), s.editor.traffic.at(input), &times,
              input == Input::placeLesson ? bytesPerCellAim : 0, boundAimed(input));
  }
  for (const ProgramFigures* viewer : {&s.less, &s.vim}) {
    inputLine(out, viewer->program + ": " + describe(Input::scrollKey), viewer->traffic.at(Input::scrollKey),
              &viewer->latency.at(Input::scrollKey), 0, false, false);
  }
}

}  // namespace

void printReport(std::ostream& out, const std::string& machine, const std::vector<ScenarioFigures>& scenarios,
                 const FileRates& rates) {
  out << "orario benchmark: a Release build, each program in a pseudo-terminal read by libvterm\n"
      << machine << "\n"
      << "(latency: from writing the input to the last byte of the answer; cells: those that look different after;\n"
      << " bound: the fewest bytes that draw the same change in reading order on xterm-256color)\n";
  for (const ScenarioFigures& s : scenarios) scenario(out, s);
  out << "\nthe reader and writer alone, in-process, on the largest timetable (" << rates.fileBytes << " bytes)\n";
  line(out, "parseTimetable from memory, per second", {number("%.0f", rates.parses)}, {9});
  line(out, "loadTimetableFile (read and parse), per second", {number("%.0f", rates.loads)}, {9});
  line(out, "formatTimetable into memory, per second", {number("%.0f", rates.formats)}, {9});
  line(out, "writeTimetableFile (new file, fsync, rename), /s", {number("%.0f", rates.saves)}, {9});
}

}  // namespace orario::bench
