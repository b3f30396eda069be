#include "files/html_export.h"

#include <algorithm>
#include <array>

#include "base/shown_name.h"
#include "files/print_colours.h"
#include "files/timetable_classes.h"

namespace orario {

namespace {

constexpr std::array<const char*, dayCountOfWeek + 1> dayNames = {"", "Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato"};

// The printed sheet, in hundredths of a millimetre: A4 landscape, 210 mm
// high, less its margins. Every part of a sheet has a height of its own, so
// that one class always takes exactly one sheet, whatever its number of
// lessons a day, and its table more than three quarters of the sheet.
constexpr int titleHeight = 1200;
constexpr int footerHeight = 600;
constexpr int headerRowHeight = 1000;
constexpr int classBodyHeight = 15800;  // the lessons' rows, shared equally
constexpr int courseListHeight = 16000;  // the course list's rows, its header included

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
    ".piede { margin: 0.6em 0 0; font-size: 0.9em; color: #333; }\n"
    "@page { size: A4 landscape; margin: 10mm; }\n"
    "@media print {\n"
    "  body { margin: 0; }\n"
    "  h1 { margin: 0; white-space: nowrap; }\n"
    "  th, td { padding: 0 0.3em; line-height: 1; }\n"
    "  .classe, .corsi { margin: 0; }\n"
    "  .piede { margin: 0; white-space: nowrap; overflow: hidden; }\n";

constexpr const char* pageEnd = "</body>\n</html>\n";

// "12.34mm" from hundredths of a millimetre.
std::string millimetres(int hundredths) {
  const std::string fraction = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction + "mm";
}

// The sizes of the printed sheets that depend on the timetable: the rows
// of a class share its height equally, and the letters grow and shrink
// with them.
std::string printSizes(const TimetableModel& model) {
  const int lessonRow = model.hourCount > 0 ? classBodyHeight / model.hourCount : classBodyHeight;
  const int courseRow = std::min(1000, courseListHeight / (model.courseCount + 1));
  std::string css;
  css += "  h1 { height: " + millimetres(titleHeight) + "; line-height: " + millimetres(titleHeight) +
         "; font-size: 8.00mm; }\n";
  css += "  .piede { height: " + millimetres(footerHeight) + "; line-height: " + millimetres(footerHeight) +
         "; font-size: 4.00mm; }\n";
  css += "  .classe thead tr { height: " + millimetres(headerRowHeight) + "; font-size: 5.00mm; }\n";
  css += "  .classe tbody tr { height: " + millimetres(lessonRow) + "; }\n";
  css += "  .classe tbody th { font-size: " + millimetres(std::min(600, lessonRow * 45 / 100)) + "; }\n";
  css += "  .classe .corso { font-size: " + millimetres(std::min(1400, lessonRow * 55 / 100)) + "; }\n";
  css += "  .corsi tr { height: " + millimetres(courseRow) + "; font-size: " +
         millimetres(std::min(500, courseRow * 6 / 10)) + "; }\n";
  css += "  .corsi .corso { font-size: inherit; }\n";
  return css;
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

// A name as the system gave it, in the user's charset: kept where it is
// UTF-8, each other byte shown as U+FFFD, so that the page stays UTF-8.
std::string asUtf8(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    bool whole = length > 0 && i + length <= bytes.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 2;
    if (whole) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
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

std::string footer(const PrintedFrom& printedFrom) {
  return "<p class=\"piede\">File: " + escaped(shownName(asUtf8(printedFrom.fileName))) + " · Stampato il " +
         escaped(printedFrom.date) + "</p>\n";
}

// As a school names its classes: "Classe 1ª A".
std::string classTitle(SchoolClass schoolClass) {
  return "Classe " + std::to_string(schoolClass.year) + "ª " + sectionLetter(schoolClass.section);
}

void appendClass(std::string& out, const TimetableModel& model, SchoolClass schoolClass, const std::string& foot) {
  // A forced break after every class and before the course list: each takes
  // a sheet of its own.
  out += "<div class=\"classe\" style=\"break-after: page; page-break-after: always\">\n";
  out += "<h1>" + classTitle(schoolClass) + "</h1>\n";
  out += "<table>\n<thead>\n<tr><th>Ora</th>";
  for (int day = 1; day <= dayCountOfWeek; ++day) {
    out += "<th>" + std::string(dayNames[static_cast<std::size_t>(day)]) + "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";
  for (int hour = 1; hour <= model.hourCount; ++hour) {
    out += "<tr><th>" + std::to_string(hour) + "</th>";
    for (int day = 1; day <= dayCountOfWeek; ++day) {
      const Course* course = lessonAt(model, schoolClass, day, hour);
      out += course != nullptr ? courseCell(*course) : "<td></td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n" + foot + "</div>\n";
}

void appendCourseList(std::string& out, const TimetableModel& model, const std::string& foot) {
  out += "<div class=\"corsi\">\n<h1>Corsi</h1>\n<table>\n<thead>\n";
  out += "<tr><th>Corso</th><th>Anno sezione A</th><th>Anno sezione B</th><th>Ore da collocare</th></tr>\n";
  out += "</thead>\n<tbody>\n";
  for (int i = 1; i <= model.courseCount; ++i) {
    const Course* course = findCourse(model, i);
    if (course == nullptr) continue;
    out += "<tr>" + courseCell(*course) + "<td>" + std::to_string(course->yearA) + "</td><td>" +
           (course->yearB > 0 ? std::to_string(course->yearB) : std::string("-")) + "</td><td>" +
           std::to_string(course->hoursLeft) + "</td></tr>\n";
  }
  out += "</tbody>\n</table>\n" + foot + "</div>\n";
}

}  // namespace

std::string formatHtmlTimetable(const TimetableModel& model, const PrintedFrom& printedFrom) {
  std::string out = pageStart;
  out += printSizes(model) + "}\n</style>\n</head>\n<body>\n";
  const std::string foot = footer(printedFrom);
  for (const SchoolClass& schoolClass : classesOf(model)) appendClass(out, model, schoolClass, foot);
  appendCourseList(out, model, foot);
  out += pageEnd;
  return out;
}

}  // namespace orario
