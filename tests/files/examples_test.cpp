// SPDX-License-Identifier: GPL-3.0-or-later
// The timetables in examples/: VUOTO.INP, a middle school's courses with
// nothing placed, to start from; CORSI.INP, the same school with part of its
// week placed in both sections, the demo ./run starts on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "file_test_support.h"
#include "files/timetable_file.h"
#include "screen/layout.h"
#include "timetable_rules.h"

namespace orario {
namespace {

using testing::lessonsIn;

std::string examplePath(const std::string& name) { return std::string(ORARIO_SOURCE_DIR) + "/examples/" + name; }

const char* const examples[] = {"VUOTO.INP", "CORSI.INP"};

// Three years of five lessons that fit 25 rows, in the writer's own form,
// every course listed with a name of three letters, a colour of its own that
// shows on black, and a week that its year can hold.
TEST(Examples, EachIsASchoolWeekInTheWritersFormThatFitsTheScreen) {
  for (const char* name : examples) {
    SCOPED_TRACE(name);
    const std::string bytes = testing::readBytes(examplePath(name));
    const TimetableModel model = loadTimetableFile(examplePath(name));
    EXPECT_EQ(formatTimetable(model), bytes);
    EXPECT_EQ(model.yearCount, 3);
    EXPECT_EQ(model.hourCount, 5);
    EXPECT_EQ(gridLastRow(model), 22);
    EXPECT_EQ(consoleRowsFor(model), 25);

    std::set<int> colours;
    std::map<int, int> weekA, weekB;
    bool shared = false;
    for (int i = 1; i <= model.courseCount; ++i) {
      const Course& c = model.courses[std::size_t(i)];
      EXPECT_EQ(c.name.size(), 3u) << i;
      EXPECT_TRUE(c.yearB == 0 || c.yearB == c.yearA) << c.name;  // shared with the same year of section B
      EXPECT_GE(c.colour, 1) << c.name;
      EXPECT_LE(c.colour, 15) << c.name;
      EXPECT_GT(c.hoursLeft, 0) << c.name << " would be missing from the list";
      colours.insert(c.colour);
      const int weekly = c.hoursLeft + testing::lessonsInSectionA(model, i);
      weekA[c.yearA] += weekly;
      if (c.yearB > 0) weekB[c.yearB] += weekly;
      shared = shared || c.yearB > 0;
    }
    EXPECT_TRUE(shared);
    EXPECT_EQ(colours.size(), std::size_t(model.courseCount)) << "each course its own colour";
    for (const auto& [year, hours] : weekA) EXPECT_LE(hours, 6 * model.hourCount) << "section A, year " << year;
    for (const auto& [year, hours] : weekB) EXPECT_LE(hours, 6 * model.hourCount) << "section B, year " << year;
  }
}

// The demo is what placing lessons in the empty school by hand gives: the
// same courses, hours left lowered by the lessons placed, each lesson in its
// course's year with its section-B twin, and lessons in both grids.
TEST(Examples, TheDemoIsTheEmptySchoolWithLessonsPlacedByTheRules) {
  const TimetableModel empty = loadTimetableFile(examplePath("VUOTO.INP"));
  const TimetableModel demo = loadTimetableFile(examplePath("CORSI.INP"));
  EXPECT_EQ(lessonsIn(empty, Section::A), 0);
  EXPECT_EQ(lessonsIn(empty, Section::B), 0);
  EXPECT_GT(lessonsIn(demo, Section::A), 0);
  EXPECT_GT(lessonsIn(demo, Section::B), 0);
  testing::expectTheTimetableRules(empty, demo);
}

}  // namespace
}  // namespace orario
