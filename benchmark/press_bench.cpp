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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "editing_fixture.h"
#include "largest_timetable.h"
#include "press_cycle.h"
#include "screen/layout.h"
#include "terminal/input_parser.h"
#include "terminal/screen_renderer.h"
#include "terminal/terminal_key_strings.h"
#include "terminfo_tables.h"

namespace orario {
namespace {

using Clock = std::chrono::steady_clock;

struct Parts {
  double firstScreen = 0;  // the first update: the screen cleared and drawn whole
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
  PressTimer(TimetableModel model, const testing::TerminfoTable& terminal, bool utf8, bool cold)
      : fixture_(std::move(model)),
        renderer_(testing::capabilitiesOf(terminal),
                  glyphTable(testing::capabilitiesOf(terminal), utf8,
                             [](char32_t c) { return c < 0x80 ? std::string(1, char(c)) : std::string(); })),
        parser_(InputSettings{.keyStrings = terminalKeyStrings(testing::lookupOf(terminal).string)}),
        cold_(cold) {
    std::string first = renderer_.enter();
    const Clock::time_point start = Clock::now();
    renderer_.update(first, fixture_.state.screen.buffer());
    parts_.firstScreen = microseconds(start, Clock::now());
    addToHash(first);
  }

  // One round of the presses on the next course that can take it; false when none can.
  bool cycle(int& course) { return bench::pressCycleOnNextCourse(*this, fixture_.state.model, course, random_); }
  const Parts& parts() const { return parts_; }

  // The status line a press leaves is the end-to-end benchmark's concern.
  void press(bench::Input, bench::Place at, const std::string&);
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
  CacheFlusher flusher_;
  MousePress pressed_;
  std::string bytes_;
  Parts parts_;
  std::mt19937 random_{7};
};

void PressTimer::press(bench::Input, bench::Place at, const std::string&) {
  const std::string position = "0;" + std::to_string(at.column) + ";" + std::to_string(at.row);
  const std::string bytes = "\033[<" + position + "M\033[<" + position + "m";
  if (cold_) flusher_.flush();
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
              "%5.1f bytes each, first screen %6.1f us, hash %016llx\n",
              name, terminal.name.c_str(), utf8 ? "UTF-8" : "C", cold ? "cold" : "warm", parts.update.size(),
              median(parts.parse), median(parts.pass), median(parts.update),
              parts.update.empty() ? 0.0 : double(parts.bytes) / double(parts.update.size()), parts.firstScreen,
              static_cast<unsigned long long>(parts.hash));
}

}  // namespace
}  // namespace orario

// orario_press_bench [--cold] [--all-terminals] [cycles]: xterm-256color in
// UTF-8, and with --all-terminals the other terminals of the tests too.
int main(int argc, char** argv) {
  using namespace orario;
  bool cold = false, all = false;
  int cycles = 300;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cold") == 0) {
      cold = true;
    } else if (std::strcmp(argv[i], "--all-terminals") == 0) {
      all = true;
    } else {
      cycles = std::max(1, std::atoi(argv[i]));
    }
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
                                       {&testing::linuxConsole(), true},
                                       {&testing::vt220(), false}});
  }
  const TimetableModel demo = loadTimetableFile(std::string(ORARIO_SOURCE_DIR) + "/examples/VUOTO.INP");
  for (const Terminal& t : terminals) {
    report("demo", demo, *t.table, t.utf8, cold, cycles);
    report("largest", e2e::largestTimetable(), *t.table, t.utf8, cold, cycles);
    report("teachers", e2e::largestTimetableWithTeachers(), *t.table, t.utf8, cold, cycles);
  }
}
