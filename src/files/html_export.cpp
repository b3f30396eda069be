// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/html_export.h"

#include <algorithm>
#include <vector>

#include "base/shown_name.h"
#include "files/print_colours.h"
#include "files/teacher_pages.h"
#include "model/teacher_rules.h"
#include "model/teacher_week.h"
#include "model/week_words.h"
#include "files/timetable_classes.h"

namespace orario {

namespace {

// The printed sheet, in hundredths of a millimetre: A4 landscape, 210 mm
// high, less its margins. Every part of a sheet has a height of its own, so
// that a class's table always fills its sheet, whatever its number of
// lessons a day, and takes more than three quarters of it.
constexpr int titleHeight = 1200;
constexpr int footerHeight = 600;
constexpr int headingHeight = 600;  // taken from the rows' share when a heading is given
constexpr int headerRowHeight = 1000;
constexpr int classBodyHeight = 15800;  // the lessons' rows, shared equally
constexpr int courseListHeight = 16000;  // the course list's rows, its header included
constexpr int teacherFootHeight = 2 * headerRowHeight;  // a teacher's hours and gaps, under the lessons
// The smallest letters a sheet may have: 8 points (2.82 mm) and a little more.
constexpr int legibleLetters = 290;

constexpr const char* pageStart =
    "<!DOCTYPE html>\n"
    "<html lang=\"it\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Orario</title>\n"
    "<style>\n"
    "body { font-family: sans-serif; color: #000; background: #fff; margin: 1.5em; }\n"
    "h1 { font-size: 1.4em; margin: 0 0 0.6em; }\n"
    "table { border-collapse: collapse; width: 100%; table-layout: fixed; }\n"
    "th, td { border: 1px solid #444; padding: 0.35em 0.6em; text-align: center; overflow: hidden; }\n"
    ".classe, .corsi { margin-bottom: 2.5em; }\n"
    ".classe th:first-child { width: 8%; }\n"
    ".corso { font-family: monospace; font-size: 1.2em; font-weight: bold; white-space: pre; }\n"
    ".intestazione { margin: 0 0 0.4em; font-weight: bold; }\n"
    ".piede { margin: 0.6em 0 0; font-size: 0.9em; color: #333; }\n"
    "@page { size: A4 landscape; margin: 10mm; }\n"
    "@media print {\n"
    "  body { margin: 0; }\n"
    "  h1 { margin: 0; white-space: nowrap; }\n"
    "  th, td { padding: 0 0.3em; line-height: 1; }\n"
    "  .classe, .corsi { margin: 0; }\n"
    "  .intestazione { margin: 0; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }\n"
    "  .piede { margin: 0; white-space: nowrap; overflow: hidden; }\n";

constexpr const char* pageEnd = "</body>\n</html>\n";

// "12.34mm" from hundredths of a millimetre.
std::string millimetres(int hundredths) {
  const std::string fraction = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction + "mm";
}

// The letters of a class's rows and of the course list's, by the height of
// a row: they grow and shrink with it.
int hourLetters(int row) { return std::min(600, row * 45 / 100); }
int lessonLetters(int row) { return std::min(1400, row * 55 / 100); }
int listRowHeight(int height, int rows) { return std::min(1000, height / (rows + 1)); }
int listLetters(int row) { return std::min(500, row * 6 / 10); }
// A teacher's lesson says its class too, "2ª A MAT": smaller letters than a
// class's lesson, so that eight of them fit a day's column.
int teacherLetters(int row) { return std::min(600, row * 45 / 100); }

// The most rows a sheet of `count` rows in all takes, shared evenly over as
// few sheets as keep the smallest letters of a sheet of that many rows
// legible.
template <typename SmallestLetters>
int rowsPerSheet(int count, SmallestLetters smallestLetters) {
  for (int sheets = 1;; ++sheets) {
    const int rows = std::max(1, (count + sheets - 1) / sheets);
    if (rows == 1 || smallestLetters(rows) >= legibleLetters) return rows;
  }
}

// How the timetable's rows go onto sheets: the lessons of a class and the
// courses, each so many rows to a sheet, and the heights left for them.
struct SheetRows {
  int classBody = classBodyHeight;
  int courseList = courseListHeight;
  int teacherBody = classBodyHeight - teacherFootHeight;
  int lessonsPerSheet = 1;
  int coursesPerSheet = 1;
  int teacherLessonsPerSheet = 1;
};

SheetRows sheetRows(const TimetableModel& model, bool headed) {
  SheetRows rows;
  if (headed) {
    rows.classBody -= headingHeight;
    rows.courseList -= headingHeight;
    rows.teacherBody -= headingHeight;
  }
  const int body = rows.classBody, list = rows.courseList, teacher = rows.teacherBody;
  rows.lessonsPerSheet = rowsPerSheet(model.hourCount, [body](int n) {
    return std::min(hourLetters(body / n), lessonLetters(body / n));
  });
  rows.coursesPerSheet = rowsPerSheet(model.courseCount, [list](int n) { return listLetters(listRowHeight(list, n)); });
  rows.teacherLessonsPerSheet = rowsPerSheet(model.hourCount, [teacher](int n) {
    return std::min(hourLetters(teacher / n), teacherLetters(teacher / n));
  });
  return rows;
}

// The sizes of the printed sheets that depend on the timetable: the rows
// of a class share its height equally, and the letters grow and shrink
// with them.
std::string printSizes(const SheetRows& rows) {
  const int lessonRow = rows.classBody / rows.lessonsPerSheet;
  const int courseRow = listRowHeight(rows.courseList, rows.coursesPerSheet);
  std::string css;
  css += "  h1 { height: " + millimetres(titleHeight) + "; line-height: " + millimetres(titleHeight) +
         "; font-size: 8.00mm; }\n";
  css += "  .intestazione { height: " + millimetres(headingHeight) + "; line-height: " + millimetres(headingHeight) +
         "; font-size: 4.00mm; }\n";
  css += "  .piede { height: " + millimetres(footerHeight) + "; line-height: " + millimetres(footerHeight) +
         "; font-size: 4.00mm; }\n";
  css += "  .classe thead tr { height: " + millimetres(headerRowHeight) + "; font-size: 5.00mm; }\n";
  css += "  .classe tbody tr { height: " + millimetres(lessonRow) + "; }\n";
  css += "  .classe tbody th { font-size: " + millimetres(hourLetters(lessonRow)) + "; }\n";
  css += "  .classe .corso { font-size: " + millimetres(lessonLetters(lessonRow)) + "; }\n";
  css += "  .corsi tr { height: " + millimetres(courseRow) + "; font-size: " + millimetres(listLetters(courseRow)) +
         "; }\n";
  css += "  .corsi .corso { font-size: inherit; }\n";
  return css;
}

// The teachers' sheets, only in a timetable with teachers, so that one
// without them prints as it always has. An hour the teacher cannot teach is
// shaded, on paper too.
std::string teacherStyle(const SheetRows& rows) {
  const int lessonRow = rows.teacherBody / rows.teacherLessonsPerSheet;
  return ".docente { margin-bottom: 2.5em; }\n"
         ".docente th:first-child { width: 8%; }\n"
         ".lezione { font-weight: bold; }\n"
         ".indisponibile { background: #d0d0d0; -webkit-print-color-adjust: exact; print-color-adjust: exact; }\n"
         "@media print {\n"
         "  .docente { margin: 0; }\n"
         "  .docente thead tr, .docente tfoot tr { height: " + millimetres(headerRowHeight) + "; font-size: 5.00mm; }\n"
         "  .docente tbody tr { height: " + millimetres(lessonRow) + "; }\n"
         "  .docente tbody th { font-size: " + millimetres(hourLetters(lessonRow)) + "; }\n"
         "  .docente .lezione { font-size: " + millimetres(teacherLetters(lessonRow)) + "; }\n"
         "}\n";
}

std::string escaped(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A course name from the file as text of the page: decoded, then escaped,
// so that "<b>" or "&" shows as typed.
std::string escapedName(const std::string& cp437Name) { return escaped(utf8FromCp437(cp437Name)); }

std::string courseCell(const Course& course) {
  return "<td class=\"corso\" style=\"color: " + printColour(course.colour) + "\">" + escapedName(course.name) +
         "</td>";
}

// What every sheet has above its title and at its foot.
struct SheetFrame {
  std::string head;
  std::string foot;
};

// `said`: what the foot says before the file's name, escaped already.
SheetFrame sheetFrame(const PrintedFrom& printedFrom, const std::string& said = "") {
  SheetFrame frame;
  if (!printedFrom.heading.empty()) {
    frame.head = "<p class=\"intestazione\">" + escaped(utf8FromUserText(printedFrom.heading)) + "</p>\n";
  }
  frame.foot = "<p class=\"piede\">" + said + "File: " + escaped(shownName(utf8FromUserText(printedFrom.fileName))) + " · Stampato il " +
               escaped(printedFrom.date) + "</p>\n";
  return frame;
}

// A sheet's start: its kind ("classe" or "corsi"), its title, said to go
// on from the sheet before where it does, and a forced break after every
// sheet but the last, so that each takes a sheet of paper of its own.
std::string sheetStart(const char* kind, const std::string& title, bool continued, bool breakAfter,
                       const SheetFrame& frame) {
  return "<div class=\"" + std::string(kind) + "\"" +
         (breakAfter ? " style=\"break-after: page; page-break-after: always\"" : "") + ">\n" + frame.head +
         "<h1>" + title + (continued ? " (segue)" : "") + "</h1>\n<table>\n<thead>\n";
}

std::string sheetEnd(const SheetFrame& frame) { return "</tbody>\n</table>\n" + frame.foot + "</div>\n"; }

std::string dayHeadings() {
  std::string row = "<tr><th>Ora</th>";
  for (int day = 1; day <= dayCountOfWeek; ++day) row += "<th>" + dayHeading(day) + "</th>";
  return row + "</tr>\n";
}

void appendClass(std::string& out, const TimetableModel& model, SchoolClass schoolClass,
                 int rowsPerSheet, const SheetFrame& frame) {
  for (int first = 1; first == 1 || first <= model.hourCount; first += rowsPerSheet) {
    out += sheetStart("classe", "Classe " + className(schoolClass), first > 1, true, frame);
    out += dayHeadings() + "</thead>\n<tbody>\n";
    for (int hour = first; hour <= std::min<int>(model.hourCount, first + rowsPerSheet - 1); ++hour) {
      out += "<tr><th>" + std::to_string(hour) + "</th>";
      for (int day = 1; day <= dayCountOfWeek; ++day) {
        const Course* course = lessonAt(model, schoolClass, day, hour);
        out += course != nullptr ? courseCell(*course) : "<td></td>";
      }
      out += "</tr>\n";
    }
    out += sheetEnd(frame);
  }
}

// A teacher's week: each lesson as its class and course, the hours off
// shaded, the hours taught and the gaps of each day under them and the
// week's in the foot.
void appendTeacher(std::string& out, const TimetableModel& model, int teacher, int rowsPerSheet,
                   const PrintedFrom& printedFrom) {
  const Teacher& who = model.teachers[static_cast<std::size_t>(teacher)];
  const TeacherWeek week = teacherWeek(model, teacher);
  const SheetFrame frame =
      sheetFrame(printedFrom, escaped(who.name) + ": " + hoursText(week.hours) + ", " + gapsText(week.gaps) + " · ");
  for (int first = 1; first == 1 || first <= model.hourCount; first += rowsPerSheet) {
    const int last = std::min<int>(model.hourCount, first + rowsPerSheet - 1);
    out += sheetStart("docente", escaped(who.name), first > 1, true, frame);
    out += dayHeadings();
    if (last == model.hourCount) {
      // Written before the body, as HTML wants it, and drawn under it.
      out += "</thead>\n<tfoot>\n<tr><th>Ore</th>";
      for (int day = 1; day <= dayCountOfWeek; ++day) {
        out += "<td>" + std::to_string(week.days[static_cast<std::size_t>(day)].hours) + "</td>";
      }
      out += "</tr>\n<tr><th>Buche</th>";
      for (int day = 1; day <= dayCountOfWeek; ++day) {
        out += "<td>" + std::to_string(week.days[static_cast<std::size_t>(day)].gaps) + "</td>";
      }
      out += "</tr>\n</tfoot>\n<tbody>\n";
    } else {
      out += "</thead>\n<tbody>\n";
    }
    for (int hour = first; hour <= last; ++hour) {
      out += "<tr><th>" + std::to_string(hour) + "</th>";
      for (int day = 1; day <= dayCountOfWeek; ++day) {
        const std::vector<TeacherCell> cells = teacherCells(model, teacher, day, hour);
        const bool off = unavailableAt(who, day, hour);
        out += std::string("<td class=\"lezione") + (off ? " indisponibile" : "") + "\">";
        for (std::size_t i = 0; i < cells.size(); ++i) {
          out += (i > 0 ? " / " : "") + std::string("<span style=\"color: ") + printColour(cells[i].colour) +
                 "\">" + escaped(cells[i].text) + "</span>";
        }
        out += "</td>";
      }
      out += "</tr>\n";
    }
    out += sheetEnd(frame);
  }
}

void appendCourseList(std::string& out, const TimetableModel& model, int rowsPerSheet,
                      const SheetFrame& frame) {
  std::vector<const Course*> courses;
  for (int i = 1; i <= model.courseCount; ++i) {
    if (const Course* course = findCourse(model, i); course != nullptr) courses.push_back(course);
  }
  const auto perSheet = static_cast<std::size_t>(rowsPerSheet);
  for (std::size_t first = 0; first == 0 || first < courses.size(); first += perSheet) {
    out += sheetStart("corsi", "Corsi", first > 0, first + perSheet < courses.size(), frame);
    out += "<tr><th>Corso</th><th>Anno sezione A</th><th>Anno sezione B</th><th>Ore da collocare</th></tr>\n";
    out += "</thead>\n<tbody>\n";
    for (std::size_t i = first; i < std::min(courses.size(), first + perSheet); ++i) {
      const Course& course = *courses[i];
      out += "<tr>" + courseCell(course) + "<td>" + std::to_string(course.yearA) + "</td><td>" +
             (course.yearB > 0 ? std::to_string(course.yearB) : std::string("-")) + "</td><td>" +
             std::to_string(course.hoursLeft) + "</td></tr>\n";
    }
    out += sheetEnd(frame);
  }
}

}  // namespace

std::string formatHtmlTimetable(const TimetableModel& model, const PrintedFrom& printedFrom) {
  const SheetRows rows = sheetRows(model, !printedFrom.heading.empty());
  const SheetFrame frame = sheetFrame(printedFrom);
  std::string out = pageStart;
  out += printSizes(rows) + "}\n";
  if (!model.teachers.empty()) out += teacherStyle(rows);
  out += "</style>\n</head>\n<body>\n";
  for (const SchoolClass& schoolClass : classesOf(model)) {
    appendClass(out, model, schoolClass, rows.lessonsPerSheet, frame);
  }
  for (std::size_t teacher = 0; teacher < model.teachers.size(); ++teacher) {
    appendTeacher(out, model, static_cast<int>(teacher), rows.teacherLessonsPerSheet, printedFrom);
  }
  appendCourseList(out, model, rows.coursesPerSheet, frame);
  out += pageEnd;
  return out;
}

}  // namespace orario
