// SPDX-License-Identifier: GPL-3.0-or-later
// What a long history of changes costs: the rounds of presses of ./bench on
// the largest timetable until ten thousand changes are kept (a placement, a
// move and a deletion each round), then every one of them taken back with
// Ctrl-Z and made again with Ctrl-Y, each key a real pass of the main loop.
// Reports the heap the history holds, the heap the whole program gained
// over the edits (every allocation counted), what as many copies of the
// timetable would take, and the time of the keys.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "largest_timetable.h"
#include "press_cycle.h"

namespace {

// The heap in use, counted by the program's own operator new and delete.
std::size_t liveBytes = 0;

}  // namespace

void* operator new(std::size_t size) {
  // The size ahead of the block, so that delete knows what it gives back.
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  liveBytes += size;
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
  liveBytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace orario {
namespace {

using Clock = std::chrono::steady_clock;

// The presses of the round, each a pass of the main loop.
class Editor {
 public:
  explicit Editor(TimetableModel model) : fixture_(std::move(model)) {}

  void press(bench::Input, bench::Place at, const std::string&) { fixture_.press(at.column, at.row); }
  std::vector<bench::Place> greenMarks(int year) const {
    std::vector<bench::Place> marks;
    const TextScreen& screen = fixture_.state.screen;
    for (int day = 1; day <= dayCountOfWeek; ++day) {
      for (int hour = 1; hour <= fixture_.state.model.hourCount; ++hour) {
        const bench::Place p{cellColumn(Section::A, day), cellPosition(fixture_.state.model, Section::A, Slot{int16(year), 1, int16(hour)}).row};
        if (screen.readChar(p.row, p.column) == 0xDB && (screen.readAttribute(p.row, p.column) & 15) == 10) {
          marks.push_back(p);
        }
      }
    }
    return marks;
  }
  testing::EditorFixture& fixture() { return fixture_; }

 private:
  testing::EditorFixture fixture_;
};

double milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The time of `count` passes with the key, and the beeps they gave.
double timeKeys(testing::EditorFixture& f, const std::string& key, std::size_t count) {
  const Clock::time_point start = Clock::now();
  for (std::size_t i = 0; i < count; ++i) f.key(key);
  return milliseconds(start, Clock::now());
}

int run(std::size_t wanted) {
  Editor editor(e2e::largestTimetable());
  testing::EditorFixture& f = editor.fixture();
  const TimetableModel read = f.state.model;
  const EditHistory& history = f.state.edit.history;
  std::mt19937 random(10000);
  const std::size_t heapBefore = liveBytes;
  int course = 1;
  while (history.changes.size() < wanted) {
    if (!bench::pressCycleOnNextCourse(editor, f.state.model, course, random)) {
      std::fprintf(stderr, "no course can take a round\n");
      return 1;
    }
  }
  const TimetableModel edited = f.state.model;
  const std::size_t heapAfter = liveBytes;
  const std::size_t changes = history.changes.size();
  const std::size_t held = history.changes.capacity() * sizeof(EditStep);

  const int beeps = f.console.beeps();
  const double undoTime = timeKeys(f, "\x1a", changes);
  const bool backToRead = f.state.model == read;
  const double redoTime = timeKeys(f, "\x19", changes);
  const bool backToEdited = f.state.model == edited;
  const bool noBeeps = f.console.beeps() == beeps;

  // What the timetable itself takes: its cells and its courses.
  const std::size_t copy = sizeof(TimetableModel) +
                           (std::size_t(read.yearCount) + 1) * 7 * (std::size_t(read.hourCount) + 1) * 3 * sizeof(int16) +
                           read.courses.size() * sizeof(Course);
  std::printf("largest timetable, %zu changes kept (%zu bytes each):\n", changes, sizeof(EditStep));
  std::printf("  heap held by the history     %8zu bytes (%.1f kB, %.1f bytes a change)\n", held, double(held) / 1024,
              double(held) / double(changes));
  std::printf("  heap the program gained      %8zu bytes (%.1f kB)\n", heapAfter - heapBefore,
              double(heapAfter - heapBefore) / 1024);
  std::printf("  as many copies of the model  %8.1f MB (%zu bytes each)\n", double(copy) * double(changes) / 1e6, copy);
  std::printf("  Ctrl-Z %zu times: %.1f ms (%.2f us a pass), back to the timetable read: %s\n", changes, undoTime,
              undoTime * 1000 / double(changes), backToRead ? "yes" : "NO");
  std::printf("  Ctrl-Y %zu times: %.1f ms (%.2f us a pass), back to the timetable edited: %s, beeps: %s\n", changes,
              redoTime, redoTime * 1000 / double(changes), backToEdited ? "yes" : "NO", noBeeps ? "none" : "SOME");
  return backToRead && backToEdited && noBeeps ? 0 : 1;
}

}  // namespace
}  // namespace orario

// orario_undo_memory [changes]: 10000 unless given.
int main(int argc, char** argv) {
  const long wanted = argc > 1 ? std::atol(argv[1]) : 10000;
  return orario::run(static_cast<std::size_t>(std::max(1L, wanted)));
}
