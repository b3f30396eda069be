// SPDX-License-Identifier: GPL-3.0-or-later
// A user's presses on the editor timed in-process, part by part: the
// terminal's bytes for the press and its release parsed, the pass of the
// main loop that handles the press and draws it, and the renderer's update
// that turns the drawn grid into the terminal's bytes. The presses are those
// of ./bench: select a course, place a lesson, pick it up, drop it, pick it
// up, "Rinuncia", pick it up, "Cancella".
//
// A user's presses come a while apart, and the program sleeps between them:
// with --cold the processor's caches are filled with other data before each
// press, as they may be when the program wakes up.
//
// Under callgrind, `--instructions KIND` counts the instructions of the
// presses of one kind alone, each whole (parsed, handled and drawn, the
// update worked out), and prints how many there were: ./bench-instructions
// runs it. KIND "nothing" is a press on the menu between two buttons after
// each round, which changes nothing on the screen.

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "editing_fixture.h"
#include "largest_timetable.h"
#include "press_cycle.h"
#include "screen/layout.h"
#include "terminal/input_parser.h"
#include "terminal/line_drawing_rule.h"
#include "terminal/screen_renderer.h"
#include "terminal/terminal_key_strings.h"
#include "terminfo_tables.h"

namespace orario {
namespace {

using Clock = std::chrono::steady_clock;

struct Parts {
  double firstScreen = 0;  // the first update: the screen cleared and drawn whole
  std::size_t firstScreenBytes = 0;
  std::vector<double> parse, pass, update;
  std::size_t bytes = 0;
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a of every byte sent, the first screen's too: the same bytes, the same hash
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

double microseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// Larger than the caches of the processors this runs on: reading it through
// leaves none of the editor's data in them.
class CacheFlusher {
 public:
  void flush() {
    for (std::size_t i = 0; i < junk_.size(); i += 64) junk_[i] = static_cast<char>(junk_[i] + 1);
  }

 private:
  std::vector<char> junk_ = std::vector<char>(64u << 20, 1);
};

class PressTimer : private InputSink {
 public:
  // `counted`: the presses of that kind each counted alone by callgrind, when
  // it runs this; `countAll`: every press.
  PressTimer(TimetableModel model, const testing::TerminfoTable& terminal, bool utf8, bool cold,
             std::optional<bench::Input> counted = std::nullopt, bool nothing = false, bool countAll = false)
      : fixture_(std::move(model)),
        renderer_(testing::capabilitiesOf(terminal),
                  glyphTable(testing::capabilitiesOf(terminal), utf8,
                             [](char32_t c) { return c < 0x80 ? std::string(1, char(c)) : std::string(); },
                             drawsLineDrawingSetInUtf8({.term = terminal.name}))),
        parser_(InputSettings{.keyStrings = terminalKeyStrings(testing::lookupOf(terminal).string)}),
        cold_(cold),
        counted_(counted),
        nothing_(nothing),
        countAll_(countAll) {
    std::string first = renderer_.enter();
    const Clock::time_point start = Clock::now();
    renderer_.update(first, fixture_.state.screen.buffer());
    parts_.firstScreen = microseconds(start, Clock::now());
    parts_.firstScreenBytes = first.size();
    addToHash(first);
  }

  // One round of the presses on the next course that can take it; false when none can.
  bool cycle(int& course) {
    if (!bench::pressCycleOnNextCourse(*this, fixture_.state.model, course, random_)) return false;
    if (nothing_) pressAt(bench::Place{layout::menuFirstColumn + 4, layout::loadButton.bottomRow() + 1}, true);
    return true;
  }
  const Parts& parts() const { return parts_; }
  int countedPresses() const { return countedPresses_; }
  std::size_t countedBytes() const { return countedBytes_; }

  // The status line a press leaves is the end-to-end benchmark's concern.
  void press(bench::Input input, bench::Place at, const std::string&) {
    pressAt(at, countAll_ || (counted_ == input && !nothing_));
  }
  void pressAt(bench::Place at, bool counted);
  std::vector<bench::Place> greenMarks(int year) const;

 private:
  void addToHash(const std::string& bytes) {
    for (const char c : bytes) parts_.hash = (parts_.hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  }
  void onKey(Key) override {}
  void onPress(MousePress press) override { pressed_ = press; }

  testing::EditorFixture fixture_;
  ScreenRenderer renderer_;
  InputParser parser_;
  bool cold_;
  std::optional<bench::Input> counted_;
  bool nothing_;
  bool countAll_;
  int countedPresses_ = 0;
  std::size_t countedBytes_ = 0;
  CacheFlusher flusher_;
  MousePress pressed_;
  std::string bytes_;
  Parts parts_;
  std::mt19937 random_{7};
};

void PressTimer::pressAt(bench::Place at, bool counted) {
  const std::string position = "0;" + std::to_string(at.column) + ";" + std::to_string(at.row);
  const std::string bytes = "\033[<" + position + "M\033[<" + position + "m";
  if (cold_) flusher_.flush();
  if (counted) CALLGRIND_TOGGLE_COLLECT;
  const Clock::time_point start = Clock::now();
  parser_.feed(bytes, start, *this);
  const Clock::time_point parsed = Clock::now();
  fixture_.console.queuePress(pressed_.cell.column, pressed_.cell.row);
  runPass(fixture_.state);
  const Clock::time_point passed = Clock::now();
  // As the console does: one buffer, its room kept from one update to the next.
  std::string& out = bytes_;
  out.clear();
  renderer_.update(out, fixture_.state.screen.buffer());
  const Clock::time_point updated = Clock::now();
  if (counted) {
    CALLGRIND_TOGGLE_COLLECT;
    ++countedPresses_;
    countedBytes_ += out.size();
  }
  parts_.parse.push_back(microseconds(start, parsed));
  parts_.pass.push_back(microseconds(parsed, passed));
  parts_.update.push_back(microseconds(passed, updated));
  parts_.bytes += out.size();
  addToHash(out);
}

std::vector<bench::Place> PressTimer::greenMarks(int year) const {
  std::vector<bench::Place> marks;
  const TextScreen& screen = fixture_.state.screen;
  for (int day = 1; day <= 6; ++day) {
    for (int hour = 1; hour <= fixture_.state.model.hourCount; ++hour) {
      const bench::Place p{cellColumn(Section::A, day), cellPosition(fixture_.state.model, Section::A, Slot{int16(year), 1, int16(hour)}).row};
      if (screen.readChar(p.row, p.column) == 0xDB && (screen.readAttribute(p.row, p.column) & 15) == 10) {
        marks.push_back(p);
      }
    }
  }
  return marks;
}

void report(const char* name, TimetableModel model, const testing::TerminfoTable& terminal, bool utf8, bool cold,
            int cycles) {
  PressTimer timer(std::move(model), terminal, utf8, cold);
  for (int done = 0, course = 1; done < cycles && timer.cycle(course); ++done) {
  }
  const Parts& parts = timer.parts();
  std::printf("%-8s %-15s %-5s %-4s %6zu presses: parse %6.2f us, pass %6.2f us, update %6.2f us (medians), "
              "%5.1f bytes each, first screen %6.1f us %5zu bytes, hash %016llx\n",
              name, terminal.name.c_str(), utf8 ? "UTF-8" : "C", cold ? "cold" : "warm", parts.update.size(),
              median(parts.parse), median(parts.pass), median(parts.update),
              parts.update.empty() ? 0.0 : double(parts.bytes) / double(parts.update.size()), parts.firstScreen,
              parts.firstScreenBytes, static_cast<unsigned long long>(parts.hash));
}

// The growth from the smallest timetable to the largest, on xterm-256color
// in UTF-8: the bytes of each press, and, run under callgrind with
// --collect-atstart=no (as ./bench does), its instructions, each timetable's
// presses dumped apart ("presses NAME"), then as many presses on the title,
// which change nothing ("nothing NAME").
void growth(int cycles) {
  const struct {
    int16 years, hours, courses;
  } sizes[] = {{1, 1, 1}, {2, 4, 8}, {3, 5, 14}, {3, 6, 24}, {4, 6, 36}, {4, 8, 44}, {4, 10, 49}};
  for (const auto& size : sizes) {
    const TimetableModel model = e2e::sizedTimetable(size.years, size.hours, size.courses);
    const std::string name = std::to_string(size.years) + "x" + std::to_string(size.hours) + "/" +
                             std::to_string(size.courses) + "/" + std::to_string(consoleRowsFor(model));
    PressTimer timer(model, testing::xterm256Colour(), true, false, std::nullopt, false, true);
    int done = 0;
    for (int course = 1; done < cycles && timer.cycle(course); ++done) {
    }
    const std::size_t presses = timer.parts().update.size(), bytes = timer.parts().bytes;
    // The macro keeps the pointer beyond the expression that makes it.
    const std::string pressesDump = "presses " + name, nothingDump = "nothing " + name;
    CALLGRIND_DUMP_STATS_AT(pressesDump.c_str());
    for (std::size_t i = 0; i < presses; ++i) timer.press(bench::Input::abandon, bench::Place{5, 3}, "");
    CALLGRIND_DUMP_STATS_AT(nothingDump.c_str());
    std::printf("growth %s: %d years of %d lessons, %d courses, %d rows: %zu presses, %.1f bytes each, "
                "%zu bytes for as many that change nothing, first screen %zu bytes\n",
                name.c_str(), size.years, size.hours, size.courses, consoleRowsFor(model), presses,
                presses ? double(bytes) / double(presses) : 0.0, timer.parts().bytes - bytes,
                timer.parts().firstScreenBytes);
  }
}

const std::map<std::string, bench::Input> pressKinds = {
    {"select", bench::Input::selectCourse}, {"place", bench::Input::placeLesson}, {"pickup", bench::Input::pickUp},
    {"drop", bench::Input::drop},           {"abandon", bench::Input::abandon},   {"delete", bench::Input::deleteLesson},
};

// The presses of one kind on one timetable (demo, largest, or a file),
// xterm-256color in UTF-8, counted by callgrind; their number printed.
int countInstructions(const std::string& kind, const std::string& timetable, const TimetableModel& demo, int cycles) {
  const bool nothing = kind == "nothing";
  if (!nothing && pressKinds.count(kind) == 0) {
    std::fprintf(stderr, "no such press: %s\n", kind.c_str());
    return 2;
  }
  const TimetableModel model = timetable == "demo"      ? demo
                               : timetable == "largest" ? e2e::largestTimetable()
                                                        : loadTimetableFile(timetable);
  std::optional<bench::Input> counted;
  if (!nothing) counted = pressKinds.at(kind);
  PressTimer timer(model, testing::xterm256Colour(), true, false, counted, nothing);
  for (int done = 0, course = 1; done < cycles && timer.cycle(course); ++done) {
  }
  std::printf("%s %s presses %d bytes %zu\n", kind.c_str(), timetable.c_str(), timer.countedPresses(),
              timer.countedBytes());
  return 0;
}

}  // namespace
}  // namespace orario

// orario_press_bench [--cold] [--all-terminals] [cycles]: xterm-256color in
// UTF-8, and with --all-terminals the other terminals of the tests too.
// orario_press_bench --growth [cycles]: see growth().
// orario_press_bench --instructions KIND TIMETABLE [cycles]: see countInstructions().
int main(int argc, char** argv) {
  using namespace orario;
  bool cold = false, all = false, grows = false;
  int cycles = 300;
  const char* instructions = nullptr;
  const char* timetable = "largest";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--write-largest") == 0 && i + 1 < argc) {
      // The largest timetable as a file, for measures by hand.
      std::ofstream(argv[i + 1], std::ios::binary) << formatTimetable(e2e::largestTimetable());
      return 0;
    }
    if (std::strcmp(argv[i], "--write-teachers") == 0 && i + 1 < argc) {
      // The largest with a teacher for every course, as ./bench measures it.
      std::ofstream(argv[i + 1], std::ios::binary) << formatTimetable(e2e::largestTimetableWithTeachers());
      return 0;
    }
    if (std::strcmp(argv[i], "--write-school") == 0 && i + 4 < argc) {
      // A school of that many years, hours and courses, made as the largest is.
      const TimetableModel school = e2e::sizedTimetable(int16(std::atoi(argv[i + 1])), int16(std::atoi(argv[i + 2])),
                                                         int16(std::atoi(argv[i + 3])));
      std::ofstream(argv[i + 4], std::ios::binary) << formatTimetable(school);
      return 0;
    }
    if (std::strcmp(argv[i], "--instructions") == 0 && i + 2 < argc) {
      instructions = argv[++i];
      timetable = argv[++i];
    } else if (std::strcmp(argv[i], "--cold") == 0) {
      cold = true;
    } else if (std::strcmp(argv[i], "--all-terminals") == 0) {
      all = true;
    } else if (std::strcmp(argv[i], "--growth") == 0) {
      grows = true;
    } else {
      cycles = std::max(1, std::atoi(argv[i]));
    }
  }
  if (grows) {
    growth(cycles);
    return 0;
  }
  struct Terminal {
    const testing::TerminfoTable* table;
    bool utf8;
  };
  std::vector<Terminal> terminals = {{&testing::xterm256Colour(), true}};
  if (all) {
    terminals.insert(terminals.end(), {{&testing::xterm256Colour(), false},
                                       {&testing::xterm(), false},
                                       {&testing::screen256Colour(), true},
                                       {&testing::tmux256Colour(), false},
                                       {&testing::tmux256Colour(), true},
                                       {&testing::linuxConsole(), true},
                                       {&testing::vt220(), false}});
  }
  const TimetableModel demo = loadTimetableFile(std::string(ORARIO_SOURCE_DIR) + "/examples/VUOTO.INP");
  if (instructions != nullptr) return countInstructions(instructions, timetable, demo, cycles);
  for (const Terminal& t : terminals) {
    report("demo", demo, *t.table, t.utf8, cold, cycles);
    report("largest", e2e::largestTimetable(), *t.table, t.utf8, cold, cycles);
    report("teachers", e2e::largestTimetableWithTeachers(), *t.table, t.utf8, cold, cycles);
  }
}
