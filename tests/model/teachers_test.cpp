// SPDX-License-Identifier: GPL-3.0-or-later
// Who teaches what: the names a teacher may have, where a lesson may go with
// its teachers' other lessons and hours off, the conflicts a timetable made
// elsewhere may hold, and the hours and gaps of a teacher's days.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/teacher_assignment.h"
#include "model/teacher_rules.h"
#include "model/teacher_week.h"
#include "model/week_words.h"
#include "test_support.h"

namespace orario {
namespace {

constexpr int16 Mon = 1, Tue = 2, Wed = 3, Sat = 6;
constexpr int rossi = 0, bianchi = 1, verdi = 2;

// Three years of four hours. STO of 3ª A shares section B's year 1 with
// GEO of 1ª A, so GEO's twin is taken where STO stands. Rossi Maria teaches
// ITA and MAT, Bianchi Luca GEO and ART and never on Saturday nor on
// Monday at the 3rd hour, Verdi Anna ITA (with Rossi) and STO; ING has no
// teacher.
TimetableModel school() {
  TimetableModel m = testing::makeModel(3, 4,
                                        {{"ITA", 1, 0, 9, 14},
                                         {"MAT", 2, 0, 9, 11},
                                         {"GEO", 1, 1, 9, 6},
                                         {"STO", 3, 1, 9, 3},
                                         {"ING", 3, 0, 9, 10},
                                         {"ART", 2, 0, 9, 1}});
  m.teachers = {{"Rossi Maria", {1, 2}, {}},
                {"Bianchi Luca", {3, 6}, {{Mon, 3}, {Sat, wholeDay}}},
                {"Verdi Anna", {1, 4}, {}}};
  placeLesson(m, 2, {2, Mon, 2});  // MAT 2ª A: Rossi
  placeLesson(m, 4, {3, Tue, 1});  // STO 3ª A: Verdi; its twin in 1ª B
  placeLesson(m, 1, {1, Wed, 1});  // ITA 1ª A: Rossi and Verdi
  placeLesson(m, 6, {2, Sat, 1});  // ART 2ª A: Bianchi, on his day off
  return m;
}

TEST(Teachers, NamesAreCountedInCharactersAndKeptFitForTheFileAndTheList) {
  struct Case {
    std::string name;
    NameProblem problem;
  };
  const std::string a29(29, 'a');
  const std::vector<Case> cases = {
      {"Rossi Maria", NameProblem::none},
      {"Niccolò D'Amico", NameProblem::none},
      {a29 + "a", NameProblem::none},
      {a29 + "ò", NameProblem::none},  // 30 characters, 31 bytes
      {a29 + "aa", NameProblem::tooLong},
      {a29 + "òò", NameProblem::tooLong},
      {"", NameProblem::empty},
      {" Rossi", NameProblem::outerBlank},
      {"Rossi ", NameProblem::outerBlank},
      {"Rossi, Maria", NameProblem::comma},
      {"Rossi \"Mary\"", NameProblem::quote},
      {"Rossi\tMaria", NameProblem::control},
      {"Rossi\r\nMaria", NameProblem::control},
      {"Rossi\x7F", NameProblem::control},
      {"Ross\xC3", NameProblem::notUtf8},        // a character cut short
      {"Ross\xC3\xA0\xA0", NameProblem::notUtf8},  // a continuation on its own
      {"Ross\xC0\xAF", NameProblem::notUtf8},    // an overlong slash
  };
  for (const Case& c : cases) EXPECT_EQ(teacherNameProblem(c.name), c.problem) << c.name;
  EXPECT_EQ(characterCount("Ferrè"), 5u);
  EXPECT_EQ(characterCount("\xFF\xFE"), 2u);

  EXPECT_EQ(schoolTextProblem("", longestSchoolName), NameProblem::none);
  EXPECT_EQ(schoolTextProblem("Istituto Comprensivo, plesso Verdi", longestSchoolName), NameProblem::none);
  EXPECT_EQ(schoolTextProblem(std::string(61, 's'), longestSchoolName), NameProblem::tooLong);
  EXPECT_EQ(schoolTextProblem("2026/27", longestSchoolYear), NameProblem::none);
  EXPECT_EQ(schoolTextProblem("anno \"nuovo\"", longestSchoolYear), NameProblem::quote);
}

TEST(Teachers, ACourseHasItsTeachersInListOrderAndATeacherHisHoursOff) {
  const TimetableModel m = school();
  EXPECT_EQ(teachersOf(m, 1), (std::vector<int>{rossi, verdi}));
  EXPECT_EQ(teachersOf(m, 3), (std::vector<int>{bianchi}));
  EXPECT_EQ(teachersOf(m, 5), (std::vector<int>{}));
  EXPECT_EQ(teachersOf(m, 40), (std::vector<int>{}));
  const Teacher& luca = m.teachers[bianchi];
  EXPECT_TRUE(unavailableAt(luca, Mon, 3));
  EXPECT_FALSE(unavailableAt(luca, Mon, 2));
  for (int hour = 1; hour <= 4; ++hour) EXPECT_TRUE(unavailableAt(luca, Sat, hour)) << hour;
  EXPECT_TRUE(dayOff(luca, Sat));
  EXPECT_FALSE(dayOff(luca, Mon));

  Teacher untidy{"Rossi Maria", {4, 1, 4}, {{Sat, 2}, {Mon, 0}, {Sat, 2}}};
  tidyTeacher(untidy);
  EXPECT_EQ(untidy, (Teacher{"Rossi Maria", {1, 4}, {{Mon, 0}, {Sat, 2}}}));
}

TEST(Teachers, ALessonGoesWhereItsCellAndTwinAreFreeAndEachTeacherIsFreeAndAvailable) {
  struct Case {
    const char* what;
    int16 course;
    Slot slot;
    PlacementCheck expected;
  };
  using enum PlacementBar;
  const std::vector<Case> cases = {
      {"free, its teachers free", 1, {1, Mon, 1}, {}},
      {"a course without teachers", 5, {3, Tue, 2}, {}},
      {"a teacher's other class", 1, {1, Mon, 2}, {teacherElsewhere, rossi, {2, 2}}},
      {"the second teacher's other class", 1, {1, Tue, 1}, {teacherElsewhere, verdi, {3, 4}}},
      {"an hour off", 3, {1, Mon, 3}, {teacherUnavailable, bianchi}},
      {"a day off", 3, {1, Sat, 4}, {teacherUnavailable, bianchi}},
      {"another class before the day off", 3, {1, Sat, 1}, {teacherElsewhere, bianchi, {2, 6}}},
      {"the cell before the teachers", 1, {1, Wed, 1}, {cellTaken}},
      {"the cell, no teachers", 5, {3, Tue, 1}, {cellTaken}},
      {"the twin before the teachers", 3, {1, Tue, 1}, {twinTaken}},
      {"another year", 1, {2, Mon, 1}, {notItsSlot}},
      {"an hour past the day", 1, {1, Mon, 5}, {notItsSlot}},
      {"no day", 1, {1, 0, 1}, {notItsSlot}},
      {"no such course", 9, {1, Mon, 1}, {notItsSlot}},
  };
  const TimetableModel m = school();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlacementCheck check = checkPlacement(m, c.course, c.slot);
    EXPECT_EQ(check, c.expected);
    // Where the teachers do not object, the Parts' rule and this one agree.
    const bool teachersObject = check.bar == teacherElsewhere || check.bar == teacherUnavailable;
    if (!teachersObject) {
      EXPECT_EQ(mayPlace(m, c.course, c.slot), check.allowed());
    }
  }
}

// A file made elsewhere may hold a lesson outside its course's year: moved
// into its year at the same hour, it does not stand in its own way.
TEST(Teachers, ALessonMovedIsNoObstacleToItself) {
  TimetableModel m = school();
  m.timetable.set(2, Tue, 3, 1, 1);  // ITA in 2ª A
  EXPECT_EQ(checkPlacement(m, 1, {1, Tue, 3}), (PlacementCheck{PlacementBar::teacherElsewhere, rossi, {2, 1}}));
  EXPECT_TRUE(checkMove(m, 1, {2, Tue, 3}, {1, Tue, 3}).allowed());
  EXPECT_EQ(checkMove(m, 1, {2, Tue, 3}, {1, Mon, 2}), (PlacementCheck{PlacementBar::teacherElsewhere, rossi, {2, 2}}));
}

// The sweep of a course's year answers for each slot what the check of that
// slot alone answers, on timetables with teachers sharing courses, hours
// and days off, section-B twins, lessons of numbers no course has and a
// lesson picked up anywhere; one YearPlacements reused throughout.
TEST(Teachers, AYearCheckedAtOnceAnswersAsEachSlotCheckedAlone) {
  std::mt19937 random(33);
  const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  YearPlacements sweep;
  for (int round = 0; round < 300; ++round) {
    const int years = pick(1, 4), hours = pick(1, 8), courses = pick(1, 12);
    std::vector<Course> list;
    for (int k = 1; k <= courses; ++k) {
      // Now and then a year off the grid, for A or for the twin.
      const int yearA = pick(0, 9) == 0 ? pick(-1, years + 1) : pick(1, years);
      const int yearB = pick(0, 2) == 0 ? pick(1, years) : 0;
      list.push_back(Course{"C" + std::to_string(k), int16(yearA), int16(yearB), 3, int16(k % 15 + 1)});
    }
    TimetableModel m = testing::makeModel(years, hours, list);
    if (pick(0, 5) == 0) m.dayCount = int16(pick(1, 5));
    for (int y = 1; y <= years; ++y) {
      for (int d = 1; d <= dayCountOfWeek; ++d) {
        for (int h = 1; h <= hours; ++h) {
          if (pick(0, 2) == 0) m.timetable.set(y, d, h, 1, int16(pick(1, courses + 2)));
          if (pick(0, 3) == 0) m.timetable.set(y, d, h, 2, int16(pick(1, courses + 2)));
        }
      }
    }
    const int teachers = pick(0, 5);
    for (int t = 0; t < teachers; ++t) {
      Teacher who{"T" + std::to_string(t), {}, {}};
      for (int n = pick(0, 4); n > 0; --n) who.courses.push_back(int16(pick(1, courses + 2)));
      for (int n = pick(0, 6); n > 0; --n) {
        who.unavailable.push_back(TimeOff{int16(pick(0, 7)), pick(0, 3) == 0 ? wholeDay : int16(pick(-1, hours + 1))});
      }
      tidyTeacher(who);
      m.teachers.push_back(who);
    }
    for (int16 k = 1; k <= courses + 1; ++k) {
      const std::vector<std::optional<Slot>> leavings = {
          std::nullopt, Slot{int16(pick(1, years)), int16(pick(1, 6)), int16(pick(1, hours))}, Slot{0, 0, 0}};
      for (const std::optional<Slot>& leaving : leavings) {
        checkYearPlacements(m, k, leaving, sweep);
        const Course* c = findCourse(m, k);
        const bool onGrid = c != nullptr && c->yearA >= 1 && c->yearA <= years;
        ASSERT_EQ(sweep.year, onGrid ? c->yearA : 0);
        if (!onGrid) continue;
        for (int16 d = 1; d <= dayCountOfWeek; ++d) {
          for (int16 h = 1; h <= hours; ++h) {
            const Slot slot{sweep.year, d, h};
            const PlacementCheck alone = leaving ? checkMove(m, k, *leaving, slot) : checkPlacement(m, k, slot);
            ASSERT_EQ(sweep.at(d, h), alone) << "round " << round << ", course " << k << ", day " << d << ", hour "
                                             << h << (leaving ? ", a lesson leaving" : "");
          }
        }
      }
    }
  }
}

// A course given its teachers by name: new names make teachers at the
// list's end, a teacher left with no course goes, the others keep their
// other courses and their hours off.
TEST(Teachers, ACourseGivenItsTeachersByName) {
  struct Case {
    const char* what;
    int16 course;
    std::vector<std::string> names;
    bool changed;
    std::vector<Teacher> teachers;
  };
  const Teacher bianchiAsRead{"Bianchi Luca", {3, 6}, {{Mon, 3}, {Sat, wholeDay}}};
  const std::vector<Case> cases = {
      {"the same teachers, in another order", 1, {"Verdi Anna", "Rossi Maria"}, false,
       {{"Rossi Maria", {1, 2}, {}}, bianchiAsRead, {"Verdi Anna", {1, 4}, {}}}},
      {"a name twice", 1, {"Rossi Maria", "Verdi Anna", "Rossi Maria"}, false,
       {{"Rossi Maria", {1, 2}, {}}, bianchiAsRead, {"Verdi Anna", {1, 4}, {}}}},
      {"one more, known", 5, {"Bianchi Luca"}, true,
       {{"Rossi Maria", {1, 2}, {}}, {"Bianchi Luca", {3, 5, 6}, {{Mon, 3}, {Sat, wholeDay}}},
        {"Verdi Anna", {1, 4}, {}}}},
      {"a new name", 5, {"Neri Sofia"}, true,
       {{"Rossi Maria", {1, 2}, {}}, bianchiAsRead, {"Verdi Anna", {1, 4}, {}}, {"Neri Sofia", {5}, {}}}},
      {"one taken away, who keeps another course", 1, {"Verdi Anna"}, true,
       {{"Rossi Maria", {2}, {}}, bianchiAsRead, {"Verdi Anna", {1, 4}, {}}}},
      {"none: ITA without teachers", 1, {}, true,
       {{"Rossi Maria", {2}, {}}, bianchiAsRead, {"Verdi Anna", {4}, {}}}},
      {"another teacher instead", 4, {"Rossi Maria"}, true,
       {{"Rossi Maria", {1, 2, 4}, {}}, bianchiAsRead, {"Verdi Anna", {1}, {}}}},
      {"a course without teachers left so", 5, {}, false,
       {{"Rossi Maria", {1, 2}, {}}, bianchiAsRead, {"Verdi Anna", {1, 4}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimetableModel m = school();
    EXPECT_EQ(assignTeachers(m, c.course, c.names), c.changed);
    EXPECT_EQ(m.teachers, c.teachers);
  }
  // Verdi Anna's last course taken away: she goes.
  TimetableModel left = school();
  ASSERT_TRUE(assignTeachers(left, 4, {"Rossi Maria"}));
  EXPECT_TRUE(assignTeachers(left, 1, {"Rossi Maria"}));
  EXPECT_EQ(left.teachers, (std::vector<Teacher>{{"Rossi Maria", {1, 2, 4}, {}}, bianchiAsRead}));
  // A teacher who teaches nothing, as a file may list one, is not the change's to drop.
  TimetableModel m = school();
  m.teachers.push_back({"Gialli Ugo", {}, {{Tue, wholeDay}}});
  EXPECT_TRUE(assignTeachers(m, 5, {"Neri Sofia"}));
  ASSERT_EQ(m.teachers.size(), 5u);
  EXPECT_EQ(m.teachers[3].name, "Gialli Ugo");
}

TEST(Teachers, ConflictsAreEveryLessonATeacherCannotGiveInTheOrderOfTheWeek) {
  TimetableModel m = school();
  m.timetable.set(1, Mon, 2, 1, 1);  // ITA 1ª A beside MAT 2ª A: Rossi twice
  m.timetable.set(3, Mon, 2, 1, 4);  // STO 3ª A: Verdi in 1ª A and 3ª A
  m.timetable.set(1, Mon, 3, 1, 3);  // GEO 1ª A at Bianchi's hour off
  using enum TeacherConflict::Kind;
  const std::vector<TeacherConflict> expected = {
      {elsewhere, rossi, {1, Mon, 2}, 1, {2, 2}},  {elsewhere, rossi, {2, Mon, 2}, 2, {1, 1}},
      {elsewhere, verdi, {1, Mon, 2}, 1, {3, 4}},  {elsewhere, verdi, {3, Mon, 2}, 4, {1, 1}},
      {unavailable, bianchi, {1, Mon, 3}, 3, {}},  {unavailable, bianchi, {2, Sat, 1}, 6, {}},
  };
  const std::vector<TeacherConflict> found = teacherConflicts(m);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(lessonsInConflict(found), 5u);

  // Three classes at once: each names the first of the others.
  m.teachers[bianchi].courses = {1, 2, 4};
  m.teachers[rossi].courses = {};
  m.teachers[verdi].courses = {};
  const std::vector<TeacherConflict> three = teacherConflicts(m);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0].other, (TaughtLesson{2, 2}));
  EXPECT_EQ(three[1].other, (TaughtLesson{1, 1}));
  EXPECT_EQ(three[2].other, (TaughtLesson{1, 1}));

  EXPECT_EQ(teacherConflicts(school()).size(), 1u);  // ART on Bianchi's day off
  TimetableModel none = school();
  none.teachers[bianchi].unavailable.clear();
  EXPECT_TRUE(teacherConflicts(none).empty());
}

TEST(Teachers, ADayHasItsHoursTaughtAndTheFreeHoursBetweenTwoLessons) {
  TimetableModel m = school();
  m.timetable.set(1, Mon, 1, 1, 1);
  m.timetable.set(1, Mon, 4, 1, 1);  // Monday 1, 2 (MAT) and 4: one gap
  m.timetable.set(1, Tue, 2, 1, 1);
  m.timetable.set(2, Tue, 2, 1, 2);  // two classes at once teach one hour
  m.timetable.set(2, Tue, 4, 1, 2);  // Tuesday 2 and 4: one gap
  const TeacherWeek week = teacherWeek(m, rossi);
  EXPECT_EQ(week.days[Mon], (TeacherDay{3, 1}));
  EXPECT_EQ(week.days[Tue], (TeacherDay{2, 1}));
  EXPECT_EQ(week.days[Wed], (TeacherDay{1, 0}));
  EXPECT_EQ(week.days[Sat], (TeacherDay{0, 0}));
  EXPECT_EQ(week.hours, 6);
  EXPECT_EQ(week.gaps, 2);
  // Hours off between two lessons are free hours too.
  m.timetable.set(1, Mon, 2, 1, 3);
  m.timetable.set(1, Mon, 4, 1, 3);
  EXPECT_EQ(teacherWeek(m, bianchi).days[Mon], (TeacherDay{2, 1}));
  EXPECT_EQ(teacherWeek(m, 7), TeacherWeek{});
}

TEST(Teachers, AResetTakesTheTeachersWithTheCourses) {
  TimetableModel m = school();
  m.school = {"Scuola Media G. Verdi", "2026/27"};
  resetModel(m, 3, 4, 6);
  EXPECT_TRUE(m.teachers.empty());
  EXPECT_TRUE(m.school.empty());
}

TEST(Teachers, TheWeekIsNamedAsTheSchoolSaysIt) {
  EXPECT_EQ(dayName(1), "lunedì");
  EXPECT_EQ(dayName(6), "sabato");
  EXPECT_EQ(dayName(7), "");
  EXPECT_EQ(hourName(2), "2ª ora");
  EXPECT_EQ(className(3), "3ª A");
  EXPECT_EQ(className(1, Section::B), "1ª B");
}

}  // namespace
}  // namespace orario
