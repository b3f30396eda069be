// SPDX-License-Identifier: GPL-3.0-or-later
// The printable page read back by an HTML parser, as a browser would read it.

#include "files/html_export.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "files/print_colours.h"
#include "files/timetable_file.h"

namespace orario {
namespace {

struct DocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

struct ParsedPage {
  Document doc;
  std::vector<std::string> errors;  // every complaint of the parser
};

void collectError(void* context, xmlErrorPtr error) {
  static_cast<std::vector<std::string>*>(context)->push_back(error->message != nullptr ? error->message : "?");
}

ParsedPage parsePage(const std::string& html) {
  ParsedPage page;
  xmlSetStructuredErrorFunc(&page.errors, collectError);
  // The page must say its own encoding: none is given to the parser.
  page.doc.reset(htmlReadMemory(html.data(), static_cast<int>(html.size()), "page.html", nullptr, HTML_PARSE_NONET));
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  return page;
}

std::string textOf(xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

std::string attributeOf(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

// The nodes an XPath expression selects, below `context` (the document when null).
std::vector<xmlNode*> select(xmlDoc* doc, const std::string& path, xmlNode* context = nullptr) {
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> xpath(xmlXPathNewContext(doc),
                                                                        xmlXPathFreeContext);
  if (context != nullptr) xpath->node = context;
  std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), xpath.get()), xmlXPathFreeObject);
  std::vector<xmlNode*> nodes;
  if (result == nullptr || result->nodesetval == nullptr) return nodes;
  for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.push_back(result->nodesetval->nodeTab[i]);
  return nodes;
}

// The rows of a table body, each the texts of its cells (header cells too).
std::vector<std::vector<std::string>> bodyRows(xmlDoc* doc, xmlNode* table) {
  std::vector<std::vector<std::string>> rows;
  for (xmlNode* row : select(doc, "./tbody/tr", table)) {
    std::vector<std::string> cells;
    for (xmlNode* cell : select(doc, "./th|./td", row)) cells.push_back(textOf(cell));
    rows.push_back(cells);
  }
  return rows;
}

TimetableModel hostileModel() { return parseTimetable(testing::hostileTimetable(), "CORSI.INP"); }

const PrintedFrom christmas{"CORSI.INP", "25/12/2026"};

std::string hostilePage() { return formatHtmlTimetable(hostileModel(), christmas); }

const std::string emptyTimetable =
    "Num Anni, Num; Ore; \r\n1,1\r\nNumero Corsi\r\n 0 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n\r\n";

TEST(HtmlExport, IsOneSelfContainedUtf8PageTheParserTakesWithoutComplaint) {
  for (const std::string& file : {testing::hostileTimetable(), emptyTimetable, testing::hostileTimetableWithTeachers()}) {
    const std::string html = formatHtmlTimetable(parseTimetable(file, "CORSI.INP"), christmas);
    const ParsedPage page = parsePage(html);
    ASSERT_NE(page.doc, nullptr);
    EXPECT_TRUE(page.errors.empty()) << page.errors.front();
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_EQ(select(page.doc.get(), "/html/head/meta[@charset='utf-8']").size(), 1u);
    // Nothing runs and nothing is fetched: no script, no frame, no image,
    // no style sheet or font from elsewhere.
    EXPECT_TRUE(select(page.doc.get(), "//script|//link|//img|//iframe|//object|//embed|//*[@src]|//*[@href]"
                                       "|//*[@*[starts-with(name(), 'on')]]")
                    .empty());
    for (xmlNode* style : select(page.doc.get(), "//style|//*[@style]")) {
      const std::string css = textOf(style) + attributeOf(style, "style");
      EXPECT_EQ(css.find("url("), std::string::npos) << css;
      EXPECT_EQ(css.find("@import"), std::string::npos) << css;
    }
  }
}

TEST(HtmlExport, EveryClassHasATableOfItsOwnAndAPageBreakOfItsOwn) {
  const ParsedPage page = parsePage(hostilePage());
  std::vector<std::string> headings;
  for (xmlNode* h : select(page.doc.get(), "//h1")) headings.push_back(textOf(h));
  EXPECT_EQ(headings, (std::vector<std::string>{"Classe 1ª A", "Classe 2ª A", "Classe 1ª B", "Classe 2ª B", "Corsi"}));
  // A forced break after each class and nowhere else, in both spellings
  // the browsers know.
  const std::vector<xmlNode*> breaking = select(page.doc.get(), "//*[contains(@style, 'break-after: page')]");
  ASSERT_EQ(breaking.size(), 4u);
  for (xmlNode* node : breaking) {
    EXPECT_NE(attributeOf(node, "style").find("page-break-after: always"), std::string::npos);
    EXPECT_EQ(select(page.doc.get(), ".//h1", node).size(), 1u);
    EXPECT_EQ(select(page.doc.get(), ".//table", node).size(), 1u);
  }
}

using Grid = std::vector<std::vector<std::string>>;

TEST(HtmlExport, ClassTablesShowTheLessonsOfTheirSectionWithNamesAsTyped) {
  const ParsedPage page = parsePage(hostilePage());
  const std::vector<std::string> dayHeader = {"Ora", "Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato"};
  const Grid expected[] = {
      {{"1", "<b>", "", "", "", "", ""}, {"2", "Tè", "", "O\"K", "", "", ""}, {"3", "", "", "", "", "", "<b>"}},
      {{"1", "", "", "", "", "a,b", ""}, {"2", "", "R&D", "", "", "", ""}, {"3", "", "", "", "", "", ""}},
      {{"1", "", "", "", "", "a,b", ""}, {"2", "", "", "", "", "", ""}, {"3", "", "", "", "", "", ""}},
      {{"1", "<b>", "", "", "", "", ""}, {"2", "", "", "", "", "", ""}, {"3", "", "", "", "", "", "<b>"}},
  };
  const std::vector<xmlNode*> tables = select(page.doc.get(), "//table[not(ancestor::*[@class='corsi'])]");
  ASSERT_EQ(tables.size(), std::size(expected));
  for (std::size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> header;
    for (xmlNode* cell : select(page.doc.get(), "./thead/tr/th", tables[i])) header.push_back(textOf(cell));
    EXPECT_EQ(header, dayHeader);
    EXPECT_EQ(bodyRows(page.doc.get(), tables[i]), expected[i]);
  }
  // The names are text, never markup.
  EXPECT_TRUE(select(page.doc.get(), "//body//b").empty());
}

TEST(HtmlExport, LessonsAndCoursesAreInTheirCoursePrintColour) {
  const ParsedPage page = parsePage(hostilePage());
  const std::vector<xmlNode*> named = select(page.doc.get(), "//td[normalize-space(.) != '' and @style]");
  ASSERT_FALSE(named.empty());
  // The fixture's colour for each course, by its unique name.
  const std::map<std::string, int> colours = {{"<b>", 14}, {"R&D", 28}, {"O\"K", 0}, {"a,b", 9}, {"Tè", 15}};
  for (xmlNode* cell : named) {
    const std::string name = textOf(cell);
    ASSERT_EQ(colours.count(name), 1u) << name;
    EXPECT_EQ(attributeOf(cell, "style"), "color: " + printColour(colours.at(name))) << name;
  }
}

TEST(HtmlExport, CourseListFollowsWithTheHoursLeft) {
  const ParsedPage page = parsePage(hostilePage());
  const std::vector<xmlNode*> list = select(page.doc.get(), "//*[@class='corsi']/table");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(bodyRows(page.doc.get(), list[0]), (Grid{{"<b>", "1", "2", "1"},
                                                     {"R&D", "2", "-", "0"},
                                                     {"O\"K", "1", "-", "2"},
                                                     {"a,b", "2", "1", "3"},
                                                     {"Tè", "1", "-", "4"}}));
}

// Every sheet, the course list's too, ends with the file's name as the user
// gave it and the day: text of the page, never markup, and UTF-8 whatever
// the bytes of the name.
TEST(HtmlExport, EverySheetEndsWithTheFilesNameAndTheDay) {
  const struct {
    const char* given;
    const char* shown;
  } names[] = {
      {"CORSI.INP", "CORSI.INP"},
      {"../scuola/<2026> & co.INP", "../scuola/<2026> & co.INP"},
      {"T\xC3\xA8.INP", "Tè.INP"},               // UTF-8, as typed in a UTF-8 locale
      {"T\xE8\xC3.INP", "T\uFFFD\uFFFD.INP"},  // Latin-1, and a sequence cut short
      // A page printed to a terminal sets no window title.
      {"\x1b]0;x\a.INP", "\\x1b]0;x\\x07.INP"},
      {"a\xC2\x9B" "2J.INP", "a\\xc2\\x9b2J.INP"},
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name.shown);
    const std::string html = formatHtmlTimetable(hostileModel(), {name.given, "01/09/2026"});
    const ParsedPage page = parsePage(html);
    EXPECT_TRUE(page.errors.empty()) << page.errors.front();
    const std::vector<xmlNode*> sheets = select(page.doc.get(), "//body/div");
    ASSERT_EQ(sheets.size(), 5u);
    for (xmlNode* sheet : sheets) {
      const std::vector<xmlNode*> feet = select(page.doc.get(), "./*[last()][@class='piede']", sheet);
      ASSERT_EQ(feet.size(), 1u);
      EXPECT_EQ(textOf(feet[0]), std::string("File: ") + name.shown + " · Stampato il 01/09/2026");
    }
  }
}

// The most lessons a day and the most courses: one year of 47 lessons a
// day, each cell of section A held in turn by one of 49 courses.
TimetableModel crowdedModel() {
  TimetableModel model;
  resetModel(model, 1, 47, 49);
  for (int i = 1; i <= 49; ++i) {
    Course& course = *findCourse(model, i);
    course.name = std::string("K") + char('0' + i / 10) + char('0' + i % 10);
    course.yearA = 1;
  }
  for (int day = 1; day <= 6; ++day) {
    for (int hour = 1; hour <= 47; ++hour) model.timetable.set(1, day, hour, 1, int16(((day - 1) * 47 + hour - 1) % 49 + 1));
  }
  return model;
}

// So many rows go on over sheets of their own, each headed as the first,
// rather than shrink; no row is lost or repeated on the way. The heading
// heads every sheet, as text.
TEST(HtmlExport, ManyRowsGoOnOverMoreSheetsEachWithTheHeading) {
  const std::string heading = "Scuola <G. Verdi> & Co., a.s. 2026/27";
  const ParsedPage page = parsePage(formatHtmlTimetable(crowdedModel(), {"CORSI.INP", "01/09/2026", heading}));
  EXPECT_TRUE(page.errors.empty()) << page.errors.front();
  const std::vector<xmlNode*> sheets = select(page.doc.get(), "//body/div");
  ASSERT_GT(sheets.size(), 3u);
  std::map<std::string, std::vector<std::string>> firstColumns;  // by the title without "(segue)"
  std::string previousTitle;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<xmlNode*> head = select(page.doc.get(), "./*[1][@class='intestazione']", sheets[i]);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(textOf(head[0]), heading);
    const std::string title = textOf(select(page.doc.get(), "./h1", sheets[i]).at(0));
    const std::string base = title.substr(0, title.find(" (segue)"));
    // A sheet that goes on from the one before says so, and only that one.
    EXPECT_EQ(title != base, base == previousTitle) << title;
    previousTitle = base;
    // A break after every sheet but the last.
    EXPECT_EQ(attributeOf(sheets[i], "style").find("break-after: page") != std::string::npos, i + 1 < sheets.size());
    for (const auto& row : bodyRows(page.doc.get(), select(page.doc.get(), ".//table", sheets[i]).at(0))) {
      firstColumns[base].push_back(row.at(0));
    }
  }
  std::vector<std::string> hours, courses;
  for (int i = 1; i <= 47; ++i) hours.push_back(std::to_string(i));
  for (int i = 1; i <= 49; ++i) courses.push_back(std::string("K") + char('0' + i / 10) + char('0' + i % 10));
  EXPECT_EQ(firstColumns, (std::map<std::string, std::vector<std::string>>{
                              {"Classe 1ª A", hours}, {"Classe 1ª B", hours}, {"Corsi", courses}}));
  // Without a heading, no sheet has one.
  EXPECT_TRUE(select(parsePage(hostilePage()).doc.get(), "//*[@class='intestazione']").empty());
}

// The rows of a table's foot, each the texts of its cells.
std::vector<std::vector<std::string>> footRows(xmlDoc* doc, xmlNode* table) {
  std::vector<std::vector<std::string>> rows;
  for (xmlNode* row : select(doc, "./tfoot/tr", table)) {
    std::vector<std::string> cells;
    for (xmlNode* cell : select(doc, "./th|./td", row)) cells.push_back(textOf(cell));
    rows.push_back(cells);
  }
  return rows;
}

// After the classes, a sheet per teacher in the file's order, titled with the
// name; the names of the courses as typed ("<b>" never a tag), the hours
// off marked where the file puts them, a lesson there too when the file
// holds one; then the course list last.
TEST(HtmlExport, EachTeacherHasASheetOfTheirLessonsAfterTheClasses) {
  const ParsedPage page =
      parsePage(formatHtmlTimetable(parseTimetable(testing::hostileTimetableWithTeachers(), "CORSI.INP"), christmas));
  std::vector<std::string> headings;
  for (xmlNode* h : select(page.doc.get(), "//h1")) headings.push_back(textOf(h));
  EXPECT_EQ(headings, (std::vector<std::string>{"Classe 1ª A", "Classe 2ª A", "Classe 1ª B", "Classe 2ª B",
                                                "Rossi Maria", "Bianchi Luca", "Neri Paolo",
                                                "Abbondanza Santamaria Giuseppe", "ABBONDANZA SANTAMARIA GIUSEPPE",
                                                "Rossi/Verdi", "Rossi:Verdi", "Corsi"}));
  const std::vector<xmlNode*> sheets = select(page.doc.get(), "//div[@class='docente']");
  ASSERT_EQ(sheets.size(), 7u);
  xmlNode* rossi = sheets[0];
  const std::vector<xmlNode*> tables = select(page.doc.get(), "./table", rossi);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(bodyRows(page.doc.get(), tables[0]),
            (std::vector<std::vector<std::string>>{{"1", "1ª A <b>", "", "", "", "", ""},
                                                   {"2", "", "2ª A R&D", "", "", "", ""},
                                                   {"3", "", "", "", "", "", "1ª A <b>"}}));
  EXPECT_EQ(footRows(page.doc.get(), tables[0]),
            (std::vector<std::vector<std::string>>{{"Ore", "1", "1", "0", "0", "0", "1"},
                                                   {"Buche", "0", "0", "0", "0", "0", "0"}}));
  // Saturday all day and Tuesday's 3rd hour, by hour and day.
  std::vector<std::pair<int, int>> off;
  const std::vector<xmlNode*> rows = select(page.doc.get(), "./table/tbody/tr", rossi);
  for (std::size_t hour = 0; hour < rows.size(); ++hour) {
    const std::vector<xmlNode*> cells = select(page.doc.get(), "./td", rows[hour]);
    for (std::size_t day = 0; day < cells.size(); ++day) {
      if (attributeOf(cells[day], "class").find("indisponibile") != std::string::npos) {
        off.emplace_back(int(hour) + 1, int(day) + 1);
      }
    }
  }
  EXPECT_EQ(off, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 2}, {3, 6}}));
  // The lesson in its course's colour, the week in the foot.
  const std::vector<xmlNode*> lesson = select(page.doc.get(), "./table/tbody/tr[1]/td[1]/span", rossi);
  ASSERT_EQ(lesson.size(), 1u);
  EXPECT_EQ(attributeOf(lesson[0], "style"), "color: " + printColour(14));
  const std::vector<xmlNode*> foot = select(page.doc.get(), "./p[@class='piede']", rossi);
  ASSERT_EQ(foot.size(), 1u);
  EXPECT_EQ(textOf(foot[0]), "Rossi Maria: 3 ore, 0 buche · File: CORSI.INP · Stampato il 25/12/2026");
  // The school's heading is the command's to choose: none given, none shown.
  EXPECT_TRUE(select(page.doc.get(), "//p[@class='intestazione']").empty());
}

// A file without teachers prints as it always has: no teacher's sheet, no
// style of one.
TEST(HtmlExport, FileWithoutTeachersHasNoTeachersSheetNorItsStyle) {
  const std::string html = hostilePage();
  EXPECT_EQ(html.find("docente"), std::string::npos);
  EXPECT_EQ(html.find("indisponibile"), std::string::npos);
}

}  // namespace
}  // namespace orario
