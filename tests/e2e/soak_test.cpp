// SPDX-License-Identifier: GPL-3.0-or-later
// The program under a long stream of random presses and keys on the largest
// timetable, through the terminal as a person works it: it keeps answering,
// its memory stays put, and the timetable it saves at the end keeps its
// rules. Then the program killed again and again in the middle of a save.
// ./test runs a short stream and a few kills; ./soak sets
// ORARIO_SOAK_ACTIONS, ORARIO_SOAK_KILLS and ORARIO_SOAK_IN_PLACE_KILLS for
// the long runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <csignal>
#include <map>
#include <thread>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../support/file_test_support.h"
#include "../support/timetable_rules.h"
#include "files/timetable_file.h"
#include "largest_timetable.h"
#include "process_probe.h"
#include "screen/layout.h"
#include "terminal_run.h"

namespace orario::e2e {
namespace {

namespace fs = std::filesystem;

int countFrom(const char* variable, int otherwise) {
  const char* count = std::getenv(variable);
  return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : otherwise;
}

int actionCount() { return countFrom("ORARIO_SOAK_ACTIONS", 2500); }
int killCount() { return countFrom("ORARIO_SOAK_KILLS", 24); }

constexpr int probeEvery = 500;
// A slow disk for the kills during a write in place: the largest timetable
// (about 6 KB) then takes some 25 ms to write.
constexpr int slowWritePieceBytes = 256;
constexpr int slowWritePauseMicroseconds = 1000;
// How much the resident memory may grow after the first probe. Under
// AddressSanitizer freed memory is held back on purpose, so there the leak
// check at the program's end stands in for this bound.
constexpr long residentGrowthBoundKb = 1024;

const std::string idleLabel = "     Nullo      ";
const std::string insertLabel = "  Inserimento   ";
const std::string moveLabel = "  Spostamento   ";
const std::string namePrompt = "File ? ";
const std::string exitQuestion = "Uscita DOS (s/n) ? ";
// After the name of a file to be replaced that is not the one in hand.
const std::string replaceQuestionTail = " esiste gi\u00e0: sostituirlo (s/n) ? ";
const std::string changedQuestion = "File cambiato su disco: sovrascrivere (s/n) ? ";
const std::string unsavedQuestion = "Modifiche non salvate: uscire (s/n) ? ";
const std::string unsavedLoadQuestion = "Modifiche non salvate: leggere comunque (s/n) ? ";
// What a user who pressed Esc by mistake types; none of them is a yes.
const std::vector<std::string> stayAnswers = {"n", "n", "N", "", "no", " s"};
const std::string fullBlock = "\u2588";

constexpr int menuColumn = layout::menuFirstColumn + layout::menuWidth / 2;
constexpr int loadRow = layout::loadButton.labelRow(), saveRow = layout::saveButton.labelRow();
constexpr int deleteRow = layout::deleteButton.labelRow(), abandonRow = layout::abandonButton.labelRow();

enum class Action {
  selectCourse,
  pressShownLesson,
  pressGreenMark,
  pressRedMarkOrLesson,  // refused in Insert and Move
  pressAnySectionACell,  // holds a lesson the screen may not show yet, or none
  abandon,
  deleteLesson,
  pressMenuGap,  // nothing happens, no beep
  pressAnywhere,
  typeKey,
  typeSpecialKey,
  dumpScreen,
  saveFile,
  loadFile,
  loadMissingFile,
  escapeWithChanges,  // the question comes, and the user stays
};

// How often each action comes in each mode. Refused presses beep, and the
// console spaces bells apart, so they are kept rare for the run to be quick.
struct Weights {
  Action action;
  double idle, insert, move;
};

const Weights weights[] = {
    {Action::selectCourse, 40, 0.3, 0.3},      {Action::pressShownLesson, 25, 0, 0},
    {Action::pressGreenMark, 0, 65, 55},       {Action::pressRedMarkOrLesson, 0, 0.5, 0.5},
    {Action::pressAnySectionACell, 12, 0.5, 0.5}, {Action::abandon, 4, 12, 12},
    {Action::deleteLesson, 0.3, 0.3, 12},      {Action::pressMenuGap, 3, 2, 2},
    {Action::pressAnywhere, 0.5, 0.5, 0.5},    {Action::typeKey, 5, 5, 5},
    {Action::typeSpecialKey, 2, 2, 2},         {Action::dumpScreen, 1, 1, 1},
    {Action::saveFile, 0.15, 0.15, 0.15},      {Action::loadFile, 0.1, 0.1, 0.1},
    {Action::loadMissingFile, 0.02, 0.02, 0.02}, {Action::escapeWithChanges, 0.4, 0.4, 0.4},
};

// Never Esc and never P, which have their own actions, nor D, which asks
// for the teachers; Enter and Backspace are typed outside any prompt, where
// they do nothing.
const std::string plainKeys = "abcefghijklmnoqrstuvwxyzABCEFGHIJKLMNOQRSTUVWXYZ0123456789 .,\r\x7f";
const std::array<const char*, 8> specialKeys = {"\033[A", "\033[B", "\033OP", "\033[15~", "\033[H", "\x03", "\x1a", "\t"};

enum class Mode { idle, insert, move };

struct Place {
  int column = 0;
  int row = 0;
};

class Soak {
 public:
  Soak(TerminalRun& run, const TimetableModel& start, std::string savePath)
      : run_(run), start_(start), savePath_(std::move(savePath)) {}

  void act(Action action);
  Action nextAction();
  // A press must get its answer: back to Idle, a course selected and let go.
  void probe();
  void fileCommand(int row, const std::string& name, bool save);
  // Esc while the screen shows a change since the last save or load.
  void escapeAndStay();

  long baselineResidentKb = -1;
  long largestResidentKb = 0;
  int actionsTaken = 0;
  int dumpKeys = 0;
  int saves = 0;
  int loads = 0;
  int unsavedQuestions = 0;
  int actionsIn[3] = {0, 0, 0};  // by the mode on the screen: Idle, Insert, Move

 private:
  Mode mode() const;
  std::vector<Place> sectionACells(const std::function<bool(const Place&)>& keep) const;
  std::vector<Place> listedCourses() const;
  bool isMark(const Place& p, int foreground) const {
    return showsBlock(run_.cell(p.row, p.column), foreground);
  }
  bool showsLesson(const Place& p) const {
    const std::string text = run_.text(p.row, p.column, 3);
    return text != "   " && text.rfind(fullBlock, 0) != 0;
  }
  template <typename T>
  const T& pick(const std::vector<T>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)];
  }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // A press on one of the cell's three columns.
  void pressCell(const Place& p) { run_.press(p.column + between(0, 2), p.row); }
  void awaitStatus(const std::string& label);
  // Whether the hours left on the screen differ from those of the timetable
  // last saved or loaded: then the program has something to lose for sure.
  // Row 25 is left out, since every dialogue blanks the start of it.
  bool showsUnsavedHours() const;

  TerminalRun& run_;
  const TimetableModel& start_;
  std::string savePath_;
  TimetableModel stored_ = start_;  // as last saved or loaded, read from the file itself
  std::mt19937 random_{20261222};
};

Mode Soak::mode() const {
  const std::string status = run_.text(layout::statusRow, layout::statusColumn, layout::statusWidth);
  if (status == insertLabel) return Mode::insert;
  if (status == moveLabel) return Mode::move;
  return Mode::idle;
}

std::vector<Place> Soak::sectionACells(const std::function<bool(const Place&)>& keep) const {
  std::vector<Place> cells;
  for (int year = 1; year <= start_.yearCount; ++year) {
    for (int day = 1; day <= 6; ++day) {
      for (int hour = 1; hour <= start_.hourCount; ++hour) {
        const Place p{cellColumn(Section::A, day), cellPosition(start_, Section::A, Slot{int16(year), 1, int16(hour)}).row};
        if (keep(p)) cells.push_back(p);
      }
    }
  }
  return cells;
}

std::vector<Place> Soak::listedCourses() const {
  std::vector<Place> rows;
  for (int row = 2; row <= start_.courseCount + 1; ++row) {
    if (run_.text(row, layout::courseNameColumn, 3) != "   ") rows.push_back({layout::courseNameColumn, row});
  }
  return rows;
}

Action Soak::nextAction() {
  const Mode now = mode();
  ++actionsIn[static_cast<int>(now)];
  std::vector<double> chances;
  for (const Weights& w : weights) chances.push_back(now == Mode::idle ? w.idle : now == Mode::insert ? w.insert : w.move);
  return weights[std::discrete_distribution<std::size_t>(chances.begin(), chances.end())(random_)].action;
}

void Soak::act(Action action) {
  const auto anyCell = [](const Place&) { return true; };
  switch (action) {
    case Action::selectCourse: {
      const std::vector<Place> listed = listedCourses();
      if (listed.empty()) return act(Action::pressAnySectionACell);
      const Place p = pick(listed);
      run_.press(p.column + between(0, 2), p.row);
      break;
    }
    case Action::pressShownLesson: {
      const std::vector<Place> lessons = sectionACells([&](const Place& p) { return showsLesson(p); });
      if (lessons.empty()) return act(Action::pressAnySectionACell);
      pressCell(pick(lessons));
      break;
    }
    case Action::pressGreenMark: {
      const std::vector<Place> marks = sectionACells([&](const Place& p) { return isMark(p, 10); });
      if (marks.empty()) return act(Action::abandon);
      pressCell(pick(marks));
      break;
    }
    case Action::pressRedMarkOrLesson: {
      const std::vector<Place> refused =
          sectionACells([&](const Place& p) { return isMark(p, 9) || showsLesson(p); });
      if (refused.empty()) return act(Action::pressAnySectionACell);
      pressCell(pick(refused));
      break;
    }
    case Action::pressAnySectionACell:
      pressCell(pick(sectionACells(anyCell)));
      break;
    case Action::abandon:
      run_.press(between(layout::menuFirstColumn, layout::menuLastColumn), abandonRow + between(-1, 1));
      break;
    case Action::deleteLesson:
      run_.press(between(layout::menuFirstColumn, layout::menuLastColumn), deleteRow + between(-1, 1));
      break;
    case Action::pressMenuGap: {
      static constexpr std::array<int, 10> gaps = {1, 2, 3, 4, 5, 6, 7, 11, 15, 19};
      run_.press(between(layout::menuFirstColumn, layout::menuLastColumn), gaps[static_cast<std::size_t>(between(0, int(gaps.size()) - 1))]);
      break;
    }
    case Action::pressAnywhere: {
      // Anywhere but on the two file buttons, which open a prompt.
      const int column = between(1, 80);
      int row = between(1, 50);
      if (column <= layout::menuLastColumn && row >= layout::loadButton.topRow && row <= layout::saveButton.bottomRow()) {
        row = layout::bannerTopRow + 3;
      }
      run_.press(column, row);
      break;
    }
    case Action::typeKey:
      run_.send(std::string(1, plainKeys[static_cast<std::size_t>(between(0, int(plainKeys.size()) - 1))]));
      break;
    case Action::typeSpecialKey:
      run_.send(specialKeys[static_cast<std::size_t>(between(0, int(specialKeys.size()) - 1))]);
      break;
    case Action::dumpScreen:
      run_.send(between(0, 1) == 0 ? "P" : "p");
      ++dumpKeys;
      break;
    case Action::saveFile:
      fileCommand(saveRow, savePath_, true);
      stored_ = parseTimetable(testing::readBytes(savePath_), savePath_);
      ++saves;
      break;
    case Action::loadFile: {
      const bool saved = std::filesystem::exists(savePath_);
      fileCommand(loadRow, saved ? savePath_ : "CORSI.INP", false);
      stored_ = saved ? parseTimetable(testing::readBytes(savePath_), savePath_) : start_;
      ++loads;
      break;
    }
    case Action::loadMissingFile:
      fileCommand(loadRow, "nessuno.inp", false);
      break;
    case Action::escapeWithChanges:
      if (!showsUnsavedHours()) return act(Action::typeKey);
      escapeAndStay();
      ++unsavedQuestions;
      break;
  }
  ++actionsTaken;
  // Long enough for the answer to a press to come; a press that beeps may
  // still be handled while the next one is sent, and the two then count as one.
  run_.readUntilQuiet(2ms, 30s);
}

void Soak::awaitStatus(const std::string& label) {
  ASSERT_TRUE(run_.waitUntil([&] { return run_.text(layout::statusRow, layout::statusColumn, layout::statusWidth) == label; }, 20s))
      << "no answer after " << actionsTaken << " actions; row 25: " << run_.rowText(layout::statusRow);
}

void Soak::fileCommand(int row, const std::string& name, bool save) {
  // Keys sent while a bell kept the program busy wait their turn, and those
  // still waiting would be typed into the name: let the program take them
  // all first. A bell held back is at most 150 ms, and ends in output.
  run_.readUntilQuiet(200ms, 30s);
  run_.press(menuColumn, row);
  const auto rowStarts = [&](const std::string& text) {
    return run_.text(layout::dialogueRow, layout::dialogueColumn, int(text.size())) == text;
  };
  if (!save) {
    // A load over unsaved changes asks first; the soak gives them up.
    ASSERT_TRUE(run_.waitUntil([&] { return rowStarts(namePrompt) || rowStarts(unsavedLoadQuestion); }, 20s))
        << run_.rowText(layout::statusRow);
    if (rowStarts(unsavedLoadQuestion)) run_.send("s\r");
  }
  ASSERT_TRUE(run_.waitUntil([&] { return rowStarts(namePrompt); }, 20s)) << run_.rowText(layout::statusRow);
  run_.send(name + "\r");
  if (save) {
    const auto replaceAsked = [&] { return run_.rowText(layout::dialogueRow).find(replaceQuestionTail) != std::string::npos; };
    ASSERT_TRUE(run_.waitUntil([&] { return rowStarts(exitQuestion) || replaceAsked(); }, 20s))
        << run_.rowText(layout::statusRow);
    if (replaceAsked()) run_.send("s\r");
    ASSERT_TRUE(run_.waitUntil([&] { return rowStarts(exitQuestion); }, 20s)) << run_.rowText(layout::statusRow);
    run_.send("n\r");
  }
  ASSERT_TRUE(run_.waitUntil([&] { return !rowStarts(namePrompt) && !rowStarts(exitQuestion); }, 20s))
      << run_.rowText(layout::statusRow);
}

bool Soak::showsUnsavedHours() const {
  for (int k = 1; k <= start_.courseCount; ++k) {
    const int row = layout::courseRow(k);
    if (row == layout::dialogueRow) continue;
    const std::string shown = run_.text(row, layout::courseCountColumn, 2);
    const int hours = shown == "  " ? 0 : std::atoi(shown.c_str());
    if (hours != stored_.courses[static_cast<std::size_t>(k)].hoursLeft) return true;
  }
  return false;
}

void Soak::escapeAndStay() {
  // As before a file command: keys still waiting would answer the question.
  run_.readUntilQuiet(200ms, 30s);
  run_.send("\033");
  const auto asking = [&] {
    return run_.text(layout::dialogueRow, layout::dialogueColumn, int(unsavedQuestion.size())) == unsavedQuestion;
  };
  ASSERT_TRUE(run_.waitUntil(asking, 20s)) << "Esc with unsaved changes did not ask; row 25: "
                                           << run_.rowText(layout::dialogueRow);
  run_.send(pick(stayAnswers) + "\r");
  ASSERT_TRUE(run_.waitUntil([&] { return !asking(); }, 20s)) << run_.rowText(layout::dialogueRow);
}

void Soak::probe() {
  run_.press(menuColumn, abandonRow);
  awaitStatus(idleLabel);
  const std::vector<Place> listed = listedCourses();
  if (!listed.empty()) {
    run_.press(listed.front().column, listed.front().row);
    awaitStatus(insertLabel);
  } else {
    const std::vector<Place> lessons = sectionACells([&](const Place& p) { return showsLesson(p); });
    ASSERT_FALSE(lessons.empty()) << "no course listed and no lesson shown";
    run_.press(lessons.front().column, lessons.front().row);
    awaitStatus(moveLabel);
  }
  run_.press(menuColumn, abandonRow);
  awaitStatus(idleLabel);

  const ProcessSample sample = sampleProcess(onlyChild());
  if (baselineResidentKb < 0) baselineResidentKb = sample.residentKb;
  largestResidentKb = std::max(largestResidentKb, sample.residentKb);
}

int dumpsIn(const std::string& directory) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename();
    count += name.rfind("orario", 0) == 0 && name.ends_with(".txt");
  }
  return count;
}

TEST(Soak, RandomPressesAndKeysOnTheLargestTimetable) {
  testing::ScratchDirectory scratch;
  const TimetableModel start = largestTimetable();
  TerminalRun run({.rows = 50, .courseFile = formatTimetable(start)});
  ASSERT_TRUE(run.waitUntil([&] { return run.cell(49, 80).text == "\u255B"; })) << run.output();
  run.readUntilQuiet();
  const pid_t program = onlyChild();
  ASSERT_GT(program, 0);

  Soak soak(run, start, (scratch.path() / "soak.inp").string());
  const int actions = actionCount();
  for (int i = 1; i <= actions; ++i) {
    soak.act(soak.nextAction());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(run.running()) << "the program ended after " << i << " actions: " << run.standardError();
    if (i % probeEvery == 0) {
      soak.probe();
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
  }
  soak.probe();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const int dumps = dumpsIn(workingDirectory(program));

  const std::string saved = (scratch.path() / "fine.inp").string();
  soak.fileCommand(saveRow, saved, true);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  run.send("\033");
  EXPECT_EQ(run.waitForExit(30s), 0) << run.standardError();
  EXPECT_FALSE(run.alternateScreen());
  EXPECT_FALSE(run.mouseReporting());

  const long beeps = std::count(run.output().begin(), run.output().end(), '\a');
  std::cout << "soak: " << actions << " actions, " << beeps << " beeps, " << soak.saves << " saves, " << soak.loads
            << " loads, " << soak.unsavedQuestions << " questions before leaving, " << dumps << " dumps of " << soak.dumpKeys << " P keys; resident " << soak.baselineResidentKb
            << " kB after the first probe, at most " << soak.largestResidentKb << " kB; actions in Idle, Insert, Move: "
            << soak.actionsIn[0] << ", " << soak.actionsIn[1] << ", " << soak.actionsIn[2] << "\n";
  EXPECT_TRUE(soak.actionsIn[1] > 0 && soak.actionsIn[2] > 0) << "the run must reach every mode";
  EXPECT_GT(soak.unsavedQuestions, 0) << "the run must meet the question before leaving";
  EXPECT_GE(dumps, 1);
  EXPECT_LE(dumps, soak.dumpKeys);
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LE(soak.largestResidentKb - soak.baselineResidentKb, residentGrowthBoundKb);
#endif

  const TimetableModel end = parseTimetable(testing::readBytes(saved), saved);
  EXPECT_NE(end, start) << "the run changed nothing";
  testing::expectTheTimetableRules(start, end);
}

// How a kill loop kills the program in the middle of the i-th save.
struct KillPlan {
  bool inPlace;  // the file has a second name, so it is written where it is
  int signal;
  std::chrono::milliseconds delay;  // after the Enter of the save
};

struct KillTally {
  int oldWhole = 0, newWhole = 0, broken = 0, leftAfterKill = 0, putBack = 0;
  int mixedAfterKill = 0;  // the file itself, before the next start put the journal back
};

// The program killed again and again 0 to a few ms after the Enter of a
// save of the largest timetable over CORSI.INP, by `plan`, under the
// environment given (slowed writes). After each, the next start shows the
// old timetable or the new one whole, having put the journal of an
// unfinished write back and said so; no journal outlives that start, none
// a save that completed, and no temporary file the next save in the folder.
void killDuringSaves(int kills, const std::function<KillPlan(int)>& planFor,
                     const std::vector<std::pair<std::string, std::string>>& environment) {
  testing::ScratchDirectory scratch;
  const fs::path folder = scratch.path();
  TimetableModel first = largestTimetable();
  TimetableModel second = first;
  placeHalfTheHours(second, 7);  // more lessons placed: another timetable of the same size
  ASSERT_NE(first, second);
  const std::map<std::string, TimetableModel> timetables = {{"primo.INP", first}, {"secondo.INP", second}};
  for (const auto& [name, model] : timetables) testing::writeBytes(folder / name, formatTimetable(model));
  const fs::path target = folder / "CORSI.INP";
  testing::writeBytes(target, formatTimetable(first));

  std::map<std::string, KillTally> tallies;
  KillTally* last = nullptr;  // of the kill before this start
  TimetableModel before, saved;
  bool lastInPlace = false;
  int leftAfterNextSave = 0;
  for (int i = 0; i <= kills; ++i) {
    // What the last kill left under temporary names is a minute old by now.
    for (const fs::path& leftover : testing::temporaryFiles(folder)) testing::ageFile(leftover, 120);
    const bool journalLeft = !testing::oldContentCopies(folder).empty();
    TerminalRun run({.rows = 50, .startIn = folder.string(), .environment = environment});
    ASSERT_TRUE(run.waitUntil([&] { return run.cell(49, 80).text == "\u255B"; })) << run.output() << run.standardError();
    run.readUntilQuiet(20ms);
    if (last != nullptr) {
      const std::string row = run.rowText(layout::dialogueRow);
      const bool saidPutBack = row.starts_with("Salvataggio interrotto: ripristinato l'orario di prima");
      EXPECT_EQ(saidPutBack, journalLeft) << "kill " << i - 1 << ": " << row;
      last->putBack += int(saidPutBack);
      EXPECT_EQ(testing::oldContentCopies(folder), std::vector<fs::path>{}) << "kill " << i - 1;
      // What the program read is what the file holds now.
      TimetableModel after;
      try {
        after = parseTimetable(testing::readBytes(target), "CORSI.INP");
      } catch (const Failure&) {
        ++last->broken;
        ADD_FAILURE() << "kill " << i - 1 << " left CORSI.INP broken";
      }
      if (after == before) {
        ++last->oldWhole;
      } else if (after == saved) {
        ++last->newWhole;
      } else {
        ++last->broken;
        ADD_FAILURE() << "kill " << i - 1 << " left CORSI.INP neither the old timetable nor the new";
        testing::writeBytes(target, formatTimetable(first));
      }
      if (lastInPlace) {
        EXPECT_EQ(testing::readBytes(folder / "copia.INP"), testing::readBytes(target)) << "no longer one file";
      }
    }
    Soak soak(run, first, (folder / "pulito.INP").string());
    soak.fileCommand(saveRow, (folder / "pulito.INP").string(), true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    leftAfterNextSave += int(testing::temporaryFiles(folder).size());
    if (i == kills) {
      soak.fileCommand(saveRow, target.string(), true);
      ASSERT_FALSE(::testing::Test::HasFatalFailure());
      EXPECT_EQ(testing::oldContentCopies(folder), std::vector<fs::path>{}) << "a save that completed left its journal";
      run.send("\033");
      EXPECT_EQ(run.waitForExit(30s), 0);
      break;
    }

    const KillPlan plan = planFor(i);
    if (plan.inPlace && !fs::exists(folder / "copia.INP")) fs::create_hard_link(target, folder / "copia.INP");
    if (!plan.inPlace) fs::remove(folder / "copia.INP");
    before = parseTimetable(testing::readBytes(target), "CORSI.INP");
    const std::string load = before == first ? "secondo.INP" : "primo.INP";
    saved = timetables.at(load);
    soak.fileCommand(loadRow, (folder / load).string(), false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    run.readUntilQuiet(20ms);
    run.press(menuColumn, saveRow);
    ASSERT_TRUE(run.waitUntil([&] { return run.text(layout::dialogueRow, 1, int(namePrompt.size())) == namePrompt; }));
    run.send(target.string() + "\r");
    // Another file than the one just read, or (a second name made since the
    // start changes its ctime) one changed on disk: the save goes on after a yes.
    ASSERT_TRUE(run.waitUntil([&] {
      const std::string row = run.rowText(layout::dialogueRow);
      return row.find(replaceQuestionTail) != std::string::npos || row.starts_with(changedQuestion);
    })) << run.rowText(layout::dialogueRow);
    run.send("s\r");
    std::this_thread::sleep_for(plan.delay);
    run.signal(plan.signal);
    ASSERT_TRUE(run.waitForExit(30s).has_value());

    last = &tallies[std::string(plan.signal == SIGKILL ? "SIGKILL" : "SIGTERM") + (plan.inPlace ? " in place" : " by rename")];
    lastInPlace = plan.inPlace;
    last->leftAfterKill += int(testing::temporaryFiles(folder).size() + testing::oldContentCopies(folder).size());
    const std::string left = testing::readBytes(target);
    last->mixedAfterKill += int(left != formatTimetable(before) && left != formatTimetable(saved));
    fs::remove(folder / "orario-recupero.INP");  // nothing was unsaved: none is expected, but none may pile up
  }
  for (const auto& [what, t] : tallies) {
    std::cout << "  " << what << ": old whole " << t.oldWhole << ", new whole " << t.newWhole << ", broken "
              << t.broken << "; journal put back at the next start " << t.putBack
              << "; right after the kill: file part-written " << t.mixedAfterKill << ", temporary files and journals "
              << t.leftAfterKill << "\n";
  }
  std::cout << "  temporary files after the next save: " << leftAfterNextSave << "\n";
  EXPECT_EQ(leftAfterNextSave, 0);
}

// Killed (SIGKILL) or ended (SIGTERM) 0 to 5 ms after the Enter, both when
// the save renames a new file over the old one and when it writes in place.
TEST(Soak, KillsDuringASaveLeaveTheOldOrTheNewTimetableWholeAndNoLeftover) {
  const int kills = killCount();
  std::cout << "kills during a save: " << kills << " (0 to 5 ms after the Enter, largest timetable)\n";
  killDuringSaves(kills, [](int i) {
    return KillPlan{i % 2 == 1, (i / 2) % 2 == 0 ? SIGKILL : SIGTERM, std::chrono::milliseconds((i / 4) % 6)};
  }, {});
}

// SIGKILL 0 to 30 ms after the Enter of a save in place (a second name) on a
// slow disk that takes each write in small pieces: the kills land before
// the journal, while it is written, while the file is, and after.
TEST(Soak, KillsDuringASlowWriteInPlaceArePutBackWhole) {
  const int kills = countFrom("ORARIO_SOAK_IN_PLACE_KILLS", 16);
  std::cout << "kills during a slow save in place: " << kills << " (SIGKILL 0 to 30 ms after the Enter, largest timetable, "
            << slowWritePieceBytes << "-byte writes " << slowWritePauseMicroseconds << " us apart)\n";
  killDuringSaves(kills, [](int i) { return KillPlan{true, SIGKILL, std::chrono::milliseconds((i * 7) % 31)}; },
                  {{"LD_PRELOAD", ORARIO_SAVE_FAULTS},
                   {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"},
                   {"ORARIO_WRITE_PAUSE_US", std::to_string(slowWritePauseMicroseconds)},
                   {"ORARIO_WRITE_PIECE", std::to_string(slowWritePieceBytes)}});
}

}  // namespace
}  // namespace orario::e2e
