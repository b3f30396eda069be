// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <algorithm>
#include <cstdio>

namespace orario::bench {

namespace {

// What the editor is meant to reach.
constexpr double overFloorAim = 1.2;     // press to screen, times the stand-in's
constexpr double overPeerAim = 0.5;      // times vim's :set hlsearch!
constexpr double cpuOverFloorAim = 1.7;  // CPU per press, times the stand-in's
constexpr double boundAim = 1.05;        // an action's bytes, times the fewest for its change
// A first screen whose bound is 2,000 bytes may take 2,040 and still meet this, a tighter
// allowance than the one for an action.
constexpr double firstScreenBoundAim = 1.02;
constexpr double readerShareAim = 0.1;
constexpr double privateDirtyAim = 330;  // kB at the first screen   // the reader's own cost, times the stand-in's time

// `format` must hold exactly one conversion, and that for a double: callers cast their counts
// first. Text beyond 63 characters is cut.
std::string number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A zero `other`, as when there is nothing to compare with, gives a dash instead of a division by
// zero.
std::string ratio(double value, double other) { return other > 0 ? number("%.2fx", value / other) : "-"; }
// The limit itself counts as met. The raw value is compared, not the rounded one printed beside
// it: 1.204 against 1.2 shows as 1.20x and is MISSED. With 1.1, 1.2 and "x stand" the text is "<=
// 1.2x stand met".
std::string atMost(double value, double aim, const char* what = "") {
  return number("<= %g", aim) + what + (value <= aim ? " met" : " MISSED");
}

// Writes one table row, headings included, so a table lines up as long as its rows share one
// `widths`. A row may have fewer cells than widths; the rest of the line is left out.
void line(std::ostream& out, const std::string& label, const std::vector<std::string>& cells,
          const std::vector<int>& widths) {
  char text[128];
  std::snprintf(text, sizeof text, "  %-40s", label.c_str());
  out << text;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The width is a minimum: a longer cell is printed whole, up to the buffer's 127 characters,
    // and pushes the later ones right. A cell without a width of its own gets 12.
    std::snprintf(text, sizeof text, "%*s", i < widths.size() ? widths[i] : 12, cells[i].c_str());
    out << text;
  }
  out << '\n';
}

void presses(std::ostream& out, const ScenarioFigures& s) {
  const std::vector<int> widths = {9, 10, 9, 15, 9, 26};
  line(out, "a press (orario, stand-in) or toggle (vim)",
       {"orario", "stand-in", "x stand", "vim hlsearch!", "x vim", "aim"}, widths);
  const Latencies e = s.editor.allInputs(), f = s.standIn.allInputs();
  // at() throws when the entry is absent, so a scenario must have timed vim's toggle before it is
  // reported.
  const Latencies& v = s.vim.latency.at(Input::searchHighlight);
  // ratio() returns text, so the quotients that atMost() judges are worked out again here as
  // numbers, with the same guard against a zero divisor.
  const double medianOverFloor = f.median() > 0 ? e.median() / f.median() : 0;
  const double medianOverPeer = v.median() > 0 ? e.median() / v.median() : 0;
  line(out, "to the screen, median ms",
       {number("%.3f", e.median()), number("%.3f", f.median()), ratio(e.median(), f.median()),
        number("%.3f", v.median()), ratio(e.median(), v.median()),
        atMost(medianOverFloor, overFloorAim, "x stand") + ", " + atMost(medianOverPeer, overPeerAim, "x vim")},
       widths);
  // Shows how far the floor itself lies from vim, which tells how much of the editor's "x vim"
  // figure is out of its own hands.
  line(out, "the stand-in, x vim (the floor's own)", {"", "", "", "", ratio(f.median(), v.median())}, widths);
  line(out, "to the screen, p99 ms",
       {number("%.3f", e.p99()), number("%.3f", f.p99()), ratio(e.p99(), f.p99()), number("%.3f", v.p99()),
        ratio(e.p99(), v.p99())},
       widths);
  const double ce = s.editor.cpuMicrosecondsPerInput(), cf = s.standIn.cpuMicrosecondsPerInput(),
               cv = s.vim.cpuMicrosecondsPerInput();
  line(out, "CPU each, microseconds (schedstat)",
       {number("%.1f", ce), number("%.1f", cf), ratio(ce, cf), number("%.1f", cv), ratio(ce, cv),
        atMost(cf > 0 ? ce / cf : 0, cpuOverFloorAim, "x stand")},
       widths);
  // What the measuring adds: the reader alone, and a null subject's round trip.
  const Latencies alone = s.readerAlone.allInputs(), trip = s.roundTrip.allInputs();
  const double readerShare = f.median() > 0 ? alone.median() / f.median() : 0;
  line(out, "reader alone, answer waiting, median ms",
       {"", number("%.3f", alone.median()), ratio(alone.median(), f.median()), "", "",
        atMost(readerShare, readerShareAim, "x stand")},
       widths);
  line(out, "null subject through the pty, median ms",
       {"", number("%.3f", trip.median()), ratio(trip.median(), f.median()), "", ratio(trip.median(), v.median())},
       widths);
  // Totals over the different presses, so a press made more often weighs more in the averages.
  // Just the fields the two rows below read are summed; a new row that needs another must add it
  // in the loop.
  Traffic all;
  for (const auto& [input, t] : s.editor.traffic) {
    // Inputs that are not presses stay out of these averages, but actions() still gives them rows
    // of their own.
    if (!isPress(input)) continue;
    all.actions += t.actions;
    all.bytes += t.bytes;
    all.cellsChanged += t.cellsChanged;
  }
  const Traffic& toggle = s.vim.traffic.at(Input::searchHighlight);
  line(out, "bytes each", {number("%.0f", all.each(double(all.bytes))), "same", "", number("%.0f", toggle.each(double(toggle.bytes)))},
       widths);
  line(out, "cells changed each",
       {number("%.0f", all.each(double(all.cellsChanged))), "same", "", number("%.0f", toggle.each(double(toggle.cellsChanged)))},
       widths);
}

void starts(std::ostream& out, const ScenarioFigures& s) {
  const std::vector<int> widths = {9, 9, 9, 16};
  line(out, "the first screen", {"orario", "less", "x less", "aim"}, widths);
  const double e = s.editor.firstScreenTimes.median(), l = s.less.firstScreenTimes.median();
  // The aim here is less's own median rather than a constant, so the verdict is built by hand; a
  // tie counts as met.
  line(out, "start to first full screen, median ms", {number("%.2f", e), number("%.2f", l), ratio(e, l),
                                                       std::string("<= less") + (e <= l ? " met" : " MISSED")},
       widths);
  const Traffic &te = s.editor.firstScreen, &tl = s.less.firstScreen;
  // The ratio is taken on the totals, here and in the 9,600-baud row, which relies on both
  // programs having been started equally often.
  line(out, "bytes", {number("%.0f", te.each(double(te.bytes))), number("%.0f", tl.each(double(tl.bytes))),
                      ratio(double(te.bytes), double(tl.bytes))},
       widths);
  // The empty case must return first, since the iterators are dereferenced below. A single sample
  // of 310 prints as "310-310".
  const auto range = [](const std::vector<long>& kb) {
    if (kb.empty()) return std::string("-");
    const auto [low, high] = std::minmax_element(kb.begin(), kb.end());
    return std::to_string(*low) + "-" + std::to_string(*high);
  };
  // The aim is judged on the worst start, not a typical one: samples of 312, 325 and 334 kB print
  // "312-334" and miss 330.
  const auto highest = [](const std::vector<long>& kb) { return kb.empty() ? 0L : *std::max_element(kb.begin(), kb.end()); };
  line(out, "private dirty memory, kB",
       {range(s.editor.firstScreenPrivateDirtyKb), range(s.less.firstScreenPrivateDirtyKb), "",
        atMost(double(highest(s.editor.firstScreenPrivateDirtyKb)), privateDirtyAim, " kB")},
       widths);
  line(out, "through a 9,600-baud line, ms",
       {number("%.0f", te.each(te.slowLineMilliseconds)), number("%.0f", tl.each(tl.slowLineMilliseconds)),
        ratio(te.slowLineMilliseconds, tl.slowLineMilliseconds)},
       widths);
}

void actions(std::ostream& out, const ScenarioFigures& s) {
  const std::vector<int> widths = {8, 8, 8, 8, 7, 8, 8, 15, 8};
  line(out, "each action",
       {"samples", "med. ms", "p99 ms", "bytes", "cells", "bound", "x bound", "aim", "9600 ms"}, widths);
  // A null `times` puts dashes in the two time columns, as for first screens, whose times starts()
  // reports. An `aim` of 0 leaves the aim cell blank.
  const auto row = [&](const std::string& label, const Traffic& t, const Latencies* times, double aim) {
    line(out, label,
         {number("%.0f", double(t.actions)), times ? number("%.3f", times->median()) : "-",
          times ? number("%.3f", times->p99()) : "-", number("%.0f", t.each(double(t.bytes))),
          number("%.0f", t.each(double(t.cellsChanged))), number("%.0f", t.each(double(t.boundBytes))),
          number("%.3fx", t.overBound()), aim > 0 ? atMost(t.overBound(), aim) : "",
          number("%.0f", t.each(t.slowLineMilliseconds))},
         widths);
  };
  row("orario: first screen", s.editor.firstScreen, nullptr, firstScreenBoundAim);
  // Walks the traffic and looks up the latency by the same key, so an input with traffic but no
  // latency entry would throw here.
  for (const auto& [input, t] : s.editor.traffic) {
    // A save's answer is a question of 20 bytes: a byte is 5% of it.
    row(std::string("orario: ") + describe(input), t, &s.editor.latency.at(input),
        input == Input::saveFile ? 0 : boundAim);
  }
  const Traffic& toggle = s.vim.traffic.at(Input::searchHighlight);
  row("vim: " + std::string(describe(Input::searchHighlight)) + " /" + s.searchPattern, toggle,
      &s.vim.latency.at(Input::searchHighlight), 0);
  // Unlike the toggle, the write is optional: without it the row is dropped.
  if (s.vim.traffic.count(Input::fileWrite) != 0) {
    row("vim: " + std::string(describe(Input::fileWrite)), s.vim.traffic.at(Input::fileWrite),
        &s.vim.latency.at(Input::fileWrite), 0);
  }
  row("less: first screen", s.less.firstScreen, nullptr, 0);
}

void saves(std::ostream& out, const ScenarioFigures& s) {
  // The comparison needs both sides, so the table is left out unless both were timed; this also
  // keeps the at() calls below from throwing. printReport() writes its blank lines either way.
  if (s.editor.latency.count(Input::saveFile) == 0 || s.vim.latency.count(Input::fileWrite) == 0) return;
  const std::vector<int> widths = {9, 9, 9};
  line(out, "a save, its Enter", {"orario", "vim :w", "x vim"}, widths);
  const Latencies &e = s.editor.latency.at(Input::saveFile), &v = s.vim.latency.at(Input::fileWrite);
  line(out, "to the screen, median ms", {number("%.3f", e.median()), number("%.3f", v.median()), ratio(e.median(), v.median())},
       widths);
  line(out, "to the screen, p99 ms", {number("%.3f", e.p99()), number("%.3f", v.p99()), ratio(e.p99(), v.p99())}, widths);
}

}  // namespace

void printReport(std::ostream& out, const std::string& machine, const std::vector<ScenarioFigures>& scenarios) {
  // The legend defines the row and column names used in the tables, so a change to what they
  // measure must be made here too. At 960 bytes a second, an answer of 480 bytes adds 500 ms to
  // its time.
  out << "orario benchmark: a Release build, each program in a pseudo-terminal read by libvterm\n"
      << machine << "\n"
      << "(to the screen: from writing the input to the last byte of the answer; stand-in: a program that only\n"
      << " polls, reads and writes the editor's bytes; cells: those that look different after; bound: the fewest\n"
      << " bytes that draw the same change on xterm-256color, a first screen's with the modes it set (alternate\n"
      << " screen, keypad, cursor, mouse) at that terminal's lengths; 9,600 baud: that time plus the bytes at 960\n"
      << " a second; reader alone: a null subject's press with its one-byte answer already waiting, what the reading adds;\n"
      << " null subject: its press answered at once through the pseudo-terminal, the floor of every program)\n";
  // Scenarios are written out as they are formatted, so if a lookup throws, the tables before it
  // have already gone to `out`.
  for (const ScenarioFigures& s : scenarios) {
    out << "\n" << s.title << "\n";
    presses(out, s);
    out << "\n";
    starts(out, s);
    out << "\n";
    saves(out, s);
    out << "\n";
    actions(out, s);
  }
}

}  // namespace orario::bench
