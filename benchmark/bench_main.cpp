// SPDX-License-Identifier: GPL-3.0-or-later
// ./bench: the editor's figures on the demo and on the largest timetable,
// without and with teachers, beside a stand-in that only polls, reads and
// writes the editor's bytes, vim's :set hlsearch! and less's first screen
// in the same terminal; no figure fails.

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "editor_bench.h"
#include "growth.h"
#include "files/timetable_file.h"
#include "largest_timetable.h"
#include "measured_run.h"
#include "model/teacher_rules.h"
#include "model/teacher_week.h"
#include "null_subject_bench.h"
#include "report.h"
#include "screen/layout.h"
#include "viewer_bench.h"

namespace orario::bench {
namespace {

struct Settings {
  int starts = 5;
  int cycles = 200;  // each: 1 selection, placement, drop, "Rinuncia", "Cancella"; 3 pick-ups
  int loads = 20;
  int saves = 20;
};

// vim's search: every digit on the screen, about as many cells as a
// course's marks and name.
const std::string searchPattern = "[0-9]";

Settings readSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    int* target = option == "--starts" ? &settings.starts
                  : option == "--cycles" ? &settings.cycles
                  : option == "--loads"  ? &settings.loads
                  : option == "--saves"  ? &settings.saves
                                         : nullptr;
    if (target == nullptr || i + 1 >= argc || std::atoi(argv[i + 1]) <= 0) {
      throw std::runtime_error("usage: ./bench [--starts N] [--cycles N] [--loads N] [--saves N]");
    }
    *target = std::atoi(argv[++i]);
  }
  return settings;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string machine() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string cpu = "unknown processor";
  for (std::string row; std::getline(cpuinfo, row);) {
    if (row.rfind("model name", 0) == 0 && row.find(':') != std::string::npos) {
      cpu = row.substr(row.find(':') + 2);
      break;
    }
  }
  utsname system{};
  uname(&system);
  return "on " + cpu + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs, Linux " + system.release;
}

// The same courses with every lesson taken out, or, when there are none,
// half the hours placed.
TimetableModel otherLessons(const std::string& courseFile) {
  TimetableModel model = parseTimetable(courseFile, "CORSI.INP");
  bool removed = false;
  for (int16 y = 1; y <= model.yearCount; ++y)
    for (int16 d = 1; d <= 6; ++d)
      for (int16 h = 1; h <= model.hourCount; ++h) removed |= removeLesson(model, {y, d, h}) > 0;
  if (!removed) e2e::placeHalfTheHours(model, 7);
  return model;
}

ScenarioFigures runScenario(const std::string& title, const EditorScenario& editor, const std::string& scratch,
                            const Settings& settings) {
  ScenarioFigures figures;
  figures.title = title;
  figures.searchPattern = searchPattern;
  const std::string text = scratch + "/" + editor.name + ".INP";
  std::ofstream(text, std::ios::binary) << editor.courseFile;
  std::ofstream(editor.otherLessonsPath, std::ios::binary) << formatTimetable(otherLessons(editor.courseFile));
  const std::vector<std::string> less = {"less", text};
  // A message longer than the row ("[converted]" for a file with accents)
  // is cut in the middle, not left waiting at vim's "Press ENTER".
  const std::vector<std::string> vim = {"vim", "-u", "NONE", "-c", "set shortmess+=T", text};
  figures.editor.program = "orario";
  figures.standIn.program = "stand-in";
  figures.less.program = "less";
  figures.vim.program = "vim";
  figures.readerAlone.program = "null subject, answer waiting";
  figures.roundTrip.program = "null subject";
  // Each start, press and key of one program taken in turn with those of
  // the others, so that whatever else the machine does meanwhile falls on
  // all alike.
  std::cerr << editor.name << ": starts...\n";
  for (int i = 1; i < settings.starts; ++i) {
    MeasuredRun::timeStarts({ORARIO_PROGRAM}, editorRunOptions(editor), 1, figures.editor.firstScreenTimes,
                            &figures.editor.firstScreenPrivateDirtyKb);
    MeasuredRun::timeStarts(less, viewerRunOptions(editor.rows), 1, figures.less.firstScreenTimes,
                            &figures.less.firstScreenPrivateDirtyKb);
  }
  { ViewerSession lessRun(less, editor.rows, figures.less); }

  // The rounds once, for the stand-in's answers: the editor answers the
  // same presses with the same bytes every time.
  std::cerr << editor.name << ": the presses, for the stand-in's answers...\n";
  std::vector<PressRecord> presses;
  std::string firstScreen;
  {
    ProgramFigures rehearsal;
    EditorSession orario(editor, rehearsal, [&presses](const PressRecord& press) { presses.push_back(press); });
    firstScreen = orario.firstScreen();
    for (int cycle = 0; cycle < settings.cycles; ++cycle) orario.cycle();
    orario.finish();
  }
  std::cerr << editor.name << ": presses, beside the stand-in and vim...\n";
  {
    StandInSession standIn(firstScreen, presses, scratch + "/" + editor.name + ".answers", editor.rows,
                           figures.standIn);
    ViewerSession vimRun(vim, editor.rows, figures.vim);
    vimRun.search(searchPattern);
    NullSubjectSession null(editor.rows, figures.readerAlone, figures.roundTrip);
    std::size_t next = 0;
    EditorSession orario(
        editor, figures.editor,
        [&](const PressRecord& press) {
          if (next >= presses.size() || press.answer != presses[next].answer) {
            throw std::runtime_error(editor.name + ": the editor answered otherwise than the first time");
          }
          // The peers in turn, in an order that turns round with each press:
          // whichever ran just before a subject's press leaves the caches and
          // the processor as it left them, and vim's toggle, which costs the
          // most, must not always come right before the editor's press.
          const std::size_t turn = next % 3;
          const PressRecord& recorded = presses[next++];
          for (std::size_t i = 0; i < 3; ++i) {
            switch ((turn + i) % 3) {
              case 0: null.press(press.input); break;
              case 1: standIn.press(recorded); break;
              default: vimRun.toggleSearchHighlight(); break;
            }
          }
        },
        &presses);
    for (int cycle = 0; cycle < settings.cycles; ++cycle) orario.cycle();
    orario.load(settings.loads);
    // A save of the timetable as read, beside vim's :w of the file of its courses.
    for (int i = 0; i < settings.saves; ++i) {
      orario.save("SALVATO.INP");
      vimRun.writeFile();
    }
    orario.finish();
  }
  return figures;
}

int run(int argc, char** argv) {
  const Settings settings = readSettings(argc, argv);
  // A program just linked is still dirty in the page cache, and its mapped
  // pages would count as its own private dirty memory: written out first.
  sync();
  char pattern[] = "/tmp/orario-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no scratch directory");
  const std::string scratch = pattern;

  const EditorScenario demo{"demo", readFile(std::string(ORARIO_SOURCE_DIR) + "/examples/VUOTO.INP"), 25,
                            scratch + "/demo-ALTRO.INP"};
  const TimetableModel largestModel = e2e::largestTimetable();
  const EditorScenario largest{"largest", formatTimetable(largestModel), 50, scratch + "/largest-ALTRO.INP"};
  if (consoleRowsFor(largestModel) != 50 || gridLastRow(largestModel) != 49) {
    throw std::runtime_error("the largest timetable does not take all 50 rows");
  }

  // The same school with its teachers: choosing a course marks where its
  // teacher is busy, and a press on a mark checks the teachers too.
  const TimetableModel teachersModel = e2e::largestTimetableWithTeachers();
  const EditorScenario teachers{"teachers", formatTimetable(teachersModel), 50, scratch + "/teachers-ALTRO.INP"};
  for (int course = 1; course <= teachersModel.courseCount; ++course) {
    if (teachersOf(teachersModel, course).empty()) throw std::runtime_error("a course without a teacher");
  }
  if (!teacherConflicts(teachersModel).empty()) throw std::runtime_error("the teachers' timetable has conflicts");

  std::vector<ScenarioFigures> scenarios;
  scenarios.push_back(runScenario(
      "demo: examples/VUOTO.INP, 14 courses, 3 years of 5 lessons, none placed, 80 x 25", demo, scratch, settings));
  scenarios.push_back(runScenario(
      "largest: 49 courses, 4 years of 10 lessons, grids to row 49, half the hours placed, 80 x 50", largest, scratch,
      settings));
  scenarios.push_back(runScenario(
      "teachers: the largest with a teacher for every course, 13 teachers of 30 characters, 7 with a day off, 80 x 50",
      teachers, scratch, settings));
  std::cerr << "growth, under callgrind...\n";
  const std::vector<GrowthRow> growth = measureGrowth(scratch, 20);
  std::filesystem::remove_all(scratch);

  printReport(std::cout, machine(), scenarios);
  printGrowth(std::cout, growth);
  return 0;
}

}  // namespace
}  // namespace orario::bench

int main(int argc, char** argv) {
  try {
    return orario::bench::run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "bench: " << error.what() << '\n';
    return 1;
  }
}
