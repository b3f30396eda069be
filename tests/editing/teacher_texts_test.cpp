// SPDX-License-Identifier: GPL-3.0-or-later
// What is said of the teachers' conflicts and weeks, in Italian.
#include "editing/teacher_texts.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace orario {
namespace {

// ITA of 1ª A and MAT of 2ª A both Rossi Maria's, on Monday at the 2nd
// hour; GEO of 1ª A Bianchi Luca's, off on Saturdays and on Tuesdays at the
// 3rd hour.
TimetableModel clash() {
  // A course's number is its place in this list, counted from 1; its entry gives name, year in
  // section A, year in section B (0 for none), hours and colour.
  TimetableModel m = testing::makeModel(2, 4, {{"ITA", 1, 0, 9, 14}, {"MAT", 2, 0, 9, 11}, {"GEO", 1, 0, 9, 6}});
  // After the name come the course numbers, then the day and hour pairs when the teacher is off.
  // Hour 0 covers the whole day: {6, 0} is all of Saturday, {2, 3} just Tuesday's 3rd hour.
  m.teachers = {{"Rossi Maria", {1, 2}, {}}, {"Bianchi Luca", {3}, {{2, 3}, {6, 0}}}};
  placeLesson(m, 1, {1, 1, 2});
  placeLesson(m, 2, {2, 1, 2});
  return m;
}

// Lessons are counted, not clashes, so the single double booking on Monday makes 2.
TEST(TeacherTexts, TheNoticeCountsTheLessonsAndNamesTheFirst) {
  TimetableModel m = clash();
  EXPECT_EQ(conflictNotice(m, teacherConflicts(m)), "Attenzione: 2 lezioni in conflitto, la prima Rossi Maria lunedì 2ª ora");
  // Saturday is Bianchi's day off, which adds one lesson; the notice still names Monday's because
  // it comes first in the week.
  placeLesson(m, 3, {1, 6, 4});
  EXPECT_EQ(conflictNotice(m, teacherConflicts(m)), "Attenzione: 3 lezioni in conflitto, la prima Rossi Maria lunedì 2ª ora");
  // A lone conflict takes the singular and drops "la prima".
  TimetableModel one = testing::makeModel(2, 4, {{"GEO", 1, 0, 9, 6}});
  one.teachers = {{"Bianchi Luca", {1}, {{6, 0}}}};
  placeLesson(one, 1, {1, 6, 4});
  EXPECT_EQ(conflictNotice(one, teacherConflicts(one)), "Attenzione: 1 lezione in conflitto, Bianchi Luca sabato 4ª ora");
  EXPECT_EQ(conflictNotice(testing::makeModel(2, 4, {}), {}), "");

  // The longest name on the longest day leaves the words out to fit row 25.
  TimetableModel wide = testing::makeModel(2, 10, {{"ITA", 1, 0, 9, 14}, {"MAT", 2, 0, 9, 11}});
  const std::string longest = "Maria Dolores Della Valle Ferr";  // 30 characters
  wide.teachers = {{longest, {1, 2}, {}}};
  for (int year = 1; year <= 2; ++year) {
    for (int day = 1; day <= 6; ++day) {
      for (int hour = 1; hour <= 10; ++hour) {
        // Days 3 to 6, 10 hours and 2 years give 4 x 10 x 2 = 80 lessons. The course number equals
        // the year, so both classes need the same teacher at each of these hours, and the first is
        // on mercoledì, the longest day name.
        if (day >= 3) wide.timetable.set(year, day, hour, 1, int16(year));
      }
    }
  }
  const std::string said = conflictNotice(wide, teacherConflicts(wide));
  // The full wording would take 93 characters with this name; the short one takes 72.
  EXPECT_EQ(said, "80 lezioni in conflitto: " + longest + " mercoledì 1ª ora");
  // Both lessons of the hour must go: the count falls by 2 to 78 and the first conflict moves to
  // the 2nd hour.
  wide.timetable.set(1, 3, 1, 1, 0);
  wide.timetable.set(2, 3, 1, 1, 0);
  EXPECT_EQ(conflictNotice(wide, teacherConflicts(wide)), "78 lezioni in conflitto: " + longest + " mercoledì 2ª ora");
  // With an 11-character name the full wording is 74 characters long and comes back, so the length
  // decides the form, not the number of conflicts.
  wide.teachers[0].name = "Rossi Maria";
  EXPECT_EQ(conflictNotice(wide, teacherConflicts(wide)),
            "Attenzione: 78 lezioni in conflitto, la prima Rossi Maria mercoledì 2ª ora");
}

TEST(TeacherTexts, EachConflictSaysWhenWhereWhoAndWhy) {
  TimetableModel m = clash();
  // Saturday is placed before Tuesday on purpose: the expected lines follow the week, not the
  // order of placing.
  placeLesson(m, 3, {1, 6, 1});
  placeLesson(m, 3, {1, 2, 3});
  std::vector<std::string> lines;
  for (const TeacherConflict& c : teacherConflicts(m)) lines.push_back(conflictLine(m, c));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "lunedì 2ª ora, 1ª A ITA: Rossi Maria è anche in 2ª A con MAT",
                       "lunedì 2ª ora, 2ª A MAT: Rossi Maria è anche in 1ª A con ITA",
                       "martedì 3ª ora, 1ª A GEO: Bianchi Luca non è disponibile il martedì alla 3ª ora",
                       "sabato 1ª ora, 1ª A GEO: Bianchi Luca non è disponibile il sabato",
                   }));
}

TEST(TeacherTexts, AWeekGivesTheHoursAndGapsOfEachDay) {
  TimetableModel m = clash();
  // Monday now has lessons at hours 2, 2 and 4. The clashing pair counts as one hour, giving 2
  // hours and 1 gap; Wednesday's hours 1 and 4 leave 2 gaps, so the week totals 4 and 3.
  placeLesson(m, 1, {1, 1, 4});
  placeLesson(m, 1, {1, 3, 1});
  placeLesson(m, 2, {2, 3, 4});
  // Teachers are numbered from 0 here, unlike courses.
  EXPECT_EQ(teacherWeekLine(m, 0),
            "Rossi Maria: 4 ore, 3 buche; lunedì 2 ore e 1 buca, martedì libero, mercoledì 2 ore e 2 buche, "
            "giovedì libero, venerdì libero, sabato libero");
  EXPECT_EQ(teacherWeekLine(m, 1),
            "Bianchi Luca: 0 ore, nessuna buca; lunedì libero, martedì libero, mercoledì libero, giovedì libero, "
            "venerdì libero, sabato libero");
  placeLesson(m, 3, {1, 5, 1});
  // The cut at 32 characters keeps just the totals, enough to show the singular "1 ora".
  EXPECT_EQ(teacherWeekLine(m, 1).substr(0, 32), "Bianchi Luca: 1 ora, nessuna buc");
}

// A press refused by a teacher says who, and where or why; the choice and
// the question of `D` name the course, its class and its teachers.
TEST(TeacherTexts, ARefusalTheChoiceAndTheQuestionNameTheTeachers) {
  const TimetableModel m = clash();
  const struct {
    int16 course;
    Slot slot;
    // After the bar comes the teacher's index, 0 for Rossi and 1 for Bianchi, and for a clash the
    // lesson that stands in the way. The twinTaken row expects an empty text, as that bar concerns
    // no teacher.
    PlacementCheck check;
    const char* text;
  } refusals[] = {
      {1, {1, 1, 2}, {PlacementBar::teacherElsewhere, 0, {2, 2}}, "Rossi Maria: già in 2ª A con MAT, lunedì 2ª ora"},
      {3, {1, 6, 1}, {PlacementBar::teacherUnavailable, 1}, "Bianchi Luca: non disponibile il sabato"},
      {3, {1, 2, 3}, {PlacementBar::teacherUnavailable, 1}, "Bianchi Luca: non disponibile martedì 3ª ora"},
      {3, {1, 2, 3}, {PlacementBar::twinTaken}, ""},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(placementRefusal(m, r.check, r.slot), r.text);
  }
  TimetableModel two = m;
  two.teachers.push_back({"Verdi Anna", {1}, {}});
  EXPECT_EQ(choiceWords(two, 1), "ITA 1ª A · Rossi Maria, Verdi Anna");
  EXPECT_EQ(choiceWords(m, 3), "GEO 1ª A · Bianchi Luca");
  // Without teachers the separating dot goes too, not just the names.
  TimetableModel none = m;
  none.teachers.clear();
  EXPECT_EQ(choiceWords(none, 3), "GEO 1ª A");
  EXPECT_EQ(teacherNamesOf(two, 1), "Rossi Maria, Verdi Anna");
  EXPECT_EQ(teacherNamesOf(none, 1), "");
  EXPECT_EQ(teachersQuestion(m, 2), "Docenti di MAT 2ª A ? ");
  EXPECT_EQ(nameRefusal(NameProblem::tooLong, "X"), "Nome troppo lungo (più di 30 caratteri): X");
  EXPECT_EQ(nameRefusal(NameProblem::quote, "a\"b"), "Nome non ammesso, contiene le virgolette: a\"b");
  // Unlike the two refusals above, this one does not repeat the name, so the tab stays out of the
  // message.
  EXPECT_EQ(nameRefusal(NameProblem::control, "a\tb"), "Nome non ammesso, contiene un carattere di controllo");
}

}  // namespace
}  // namespace orario
