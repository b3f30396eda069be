// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "base/int16.h"
#include "model/teacher.h"

namespace orario {

enum class Section : int16 { A = 1, B = 2 };

// One lesson cell of one section: year, day (1 = Monday ... 6 = Saturday), hour.
struct Slot {
  int16 year = 0;
  int16 day = 0;
  int16 hour = 0;
  bool operator==(const Slot&) const = default;
};

struct Course {
  std::string name;  // 0 to 3 code page 437 characters
  int16 yearA = 0;   // its year in section A
  int16 yearB = 0;   // the year of section B it runs with at the same times; 0 = none
  int16 hoursLeft = 0;
  int16 colour = 0;
  bool operator==(const Course&) const = default;
};

// Courses 0 ... courseCount; entry 0 exists and is never used.
using CourseTable = std::vector<Course>;

// The cells (year 0 ... years, day 0 ... 6, hour 0 ... hours, section 0 ... 2),
// each the number of the course holding it, 0 = free. Reading outside the
// table gives 0 and writing outside it changes nothing, whatever a damaged
// file made the arithmetic give.
class Timetable {
 public:
  Timetable() = default;
  Timetable(int16 years, int16 hours);

  // Inline: the drawing reads every cell of the grids when they change.
  int16 get(int year, int day, int hour, int section) const {
    return inside(year, day, hour, section) ? cells_[index(year, day, hour, section)] : 0;
  }
  void set(int year, int day, int hour, int section, int16 course);
  bool operator==(const Timetable&) const = default;
  // Whether both tables, of the same sizes, hold the same in every cell of
  // the year. Inline: a pass asks it of every year.
  bool sameYear(const Timetable& other, int year) const {
    if (years_ != other.years_ || hours_ != other.hours_) return false;
    if (year < 0 || year > years_) return true;  // no cells there
    return sameCells(other, index(year, 0, 0, 0), index(1, 0, 0, 0));
  }
  // The same for one day of the year.
  bool sameDay(const Timetable& other, int year, int day) const {
    if (years_ != other.years_ || hours_ != other.hours_) return false;
    if (!inside(year, day, 0, 0)) return true;  // no cells there
    return sameCells(other, index(year, day, 0, 0), index(0, 1, 0, 0));
  }

  static constexpr int sections = 3;  // 0 (never used), A, B
  int16 hours() const { return hours_; }
  // The cells of a day of a year, for a sweep over them: hour h's of
  // section s at [h * sections + s], hour 0 to hours(); nullptr outside the table.
  const int16* dayCells(int year, int day) const {
    return inside(year, day, 0, 0) ? &cells_[index(year, day, 0, 0)] : nullptr;
  }

 private:
  static constexpr int days = 7;  // 0 (never used), Monday ... Saturday

  bool inside(int year, int day, int hour, int section) const {
    return year >= 0 && year <= years_ && day >= 0 && day < days && hour >= 0 && hour <= hours_ && section >= 0 &&
           section < sections;
  }
  // The `count` cells from `first` on, of two tables of the same sizes.
  bool sameCells(const Timetable& other, std::size_t first, std::size_t count) const {
    return std::memcmp(cells_.data() + first, other.cells_.data() + first, count * sizeof(int16)) == 0;
  }
  std::size_t index(int year, int day, int hour, int section) const {
    return ((static_cast<std::size_t>(year) * days + static_cast<std::size_t>(day)) *
                static_cast<std::size_t>(hours_ + 1) +
            static_cast<std::size_t>(hour)) *
               sections +
           static_cast<std::size_t>(section);
  }

  int16 years_ = 0;
  int16 hours_ = 0;
  std::vector<int16> cells_;
};

constexpr int16 dayCountOfWeek = 6;
constexpr int16 sectionCount = 2;
// A course is named by an abbreviation of at most three characters.
constexpr int16 courseNameLength = 3;
// The cells of a (years + 1) x (hours + 1) table: index 0 of every
// dimension is there too, and stays empty.
constexpr int cellsPerYearHour = (dayCountOfWeek + 1) * (sectionCount + 1);

struct TimetableModel {
  int16 yearCount = 0;
  int16 hourCount = 0;
  int16 dayCount = dayCountOfWeek;
  int16 courseCount = 1;
  CourseTable courses = CourseTable(2);
  Timetable timetable = Timetable(4, 4);
  // Who teaches what, in the order the file lists them; none in a file
  // without a teachers block.
  std::vector<Teacher> teachers;
  School school;
  bool operator==(const TimetableModel&) const = default;
};

// Replaces both tables with empty ones of the given sizes (all counts >= 0);
// the teachers, who name courses by number, go with them.
void resetModel(TimetableModel& model, int16 yearCount, int16 hourCount, int16 courseCount);

inline int16 courseAt(const TimetableModel& model, Slot slot, Section section) {
  return model.timetable.get(slot.year, slot.day, slot.hour, static_cast<int>(section));
}
// The section-B twin of a section-A slot of the course.
Slot mirrorSlot(const TimetableModel& model, int16 course, Slot slot);
void placeLesson(TimetableModel& model, int16 course, Slot slot);
void moveLesson(TimetableModel& model, int16 course, Slot from, Slot to);
// Clears a section-A slot and its twin; returns the course it held, 0 if
// free. A course whose hours left are already 32,767 keeps the lesson:
// nothing changes and the result is 0.
int16 removeLesson(TimetableModel& model, Slot slot);

// The course, or nullptr for 0 and any number the table does not hold.
inline const Course* findCourse(const TimetableModel& model, int course) {
  if (course <= 0 || course > model.courseCount || static_cast<std::size_t>(course) >= model.courses.size()) {
    return nullptr;
  }
  return &model.courses[static_cast<std::size_t>(course)];
}
Course* findCourse(TimetableModel& model, int course);

// Whether the course runs in a year of section B too.
bool hasSectionB(const TimetableModel& model, int course);

// Whether the section-B twin a lesson of the course in the section-A slot
// would take is held already.
bool twinTaken(const TimetableModel& model, int16 course, Slot slot);
// Whether the slot is one of the course's year, inside the week.
bool inCourseYear(const TimetableModel& model, int16 course, Slot slot);
// Whether a lesson of the course may go into the section-A slot: a slot of
// the course's year, free, and with its section-B twin free.
bool mayPlace(const TimetableModel& model, int16 course, Slot slot);

}  // namespace orario
