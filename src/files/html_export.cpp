#include "files/html_export.h"

#include <array>

#include "files/print_colours.h"
#include "files/timetable_classes.h"

namespace orario {

namespace {

constexpr std::array<const char*, dayCountOfWeek + 1> dayNames = {"", "Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato"};

constexpr const char* pageStart =
    "<!DOCTYPE html>\n"
    "<html lang=\"it\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Orario</title>\n"
    "<style>\n"
    "body { font-family: sans-serif; color: #000; background: #fff; margin: 1.5em; }\n"
    "h1 { font-size: 1.4em; margin: 0 0 0.6em; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #444; padding: 0.35em 0.6em; text-align: center; }\n"
    ".classe { margin-bottom: 2.5em; }\n"
    ".classe table { width: 100%; table-layout: fixed; }\n"
    ".corso { font-family: monospace; font-size: 1.2em; font-weight: bold; white-space: pre; }\n"
    "@page { size: A4 landscape; margin: 12mm; }\n"
    "@media print {\n"
    "  body { margin: 0; font-size: 14pt; }\n"
    "  h1 { font-size: 20pt; }\n"
    "  th, td { padding: 0.45em; }\n"
    "  .classe { margin-bottom: 0; }\n"
    "  .corsi { display: none; }\n"
    "}\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";

constexpr const char* pageEnd = "</body>\n</html>\n";

// A course name from the file as text of the page: decoded, then escaped,
// so that "<b>" or "&" shows as typed.
std::string escapedName(const std::string& cp437Name) {
  std::string out;
  for (const char c : utf8FromCp437(cp437Name)) {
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

std::string courseCell(const Course& course) {
  return "<td class=\"corso\" style=\"color: " + printColour(course.colour) + "\">" + escapedName(course.name) +
         "</td>";
}

void appendClass(std::string& out, const TimetableModel& model, SchoolClass schoolClass) {
  // A forced break after every class: no two share a sheet, and the course
  // list after the last one is not printed.
  out += "<div class=\"classe\" style=\"break-after: page; page-break-after: always\">\n";
  out += "<h1>Sezione " + std::string(sectionLetter(schoolClass.section)) + ", anno " +
         std::to_string(schoolClass.year) + "</h1>\n";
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
  out += "</tbody>\n</table>\n</div>\n";
}

void appendCourseList(std::string& out, const TimetableModel& model) {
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
  out += "</tbody>\n</table>\n</div>\n";
}

}  // namespace

std::string formatHtmlTimetable(const TimetableModel& model) {
  std::string out = pageStart;
  for (const SchoolClass& schoolClass : classesOf(model)) appendClass(out, model, schoolClass);
  appendCourseList(out, model);
  out += pageEnd;
  return out;
}

}  // namespace orario
