// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML export as a person prints it: the real binary's page rendered by
// headless Chromium to a picture and to a PDF.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/export_fixture.h"
#include "files/print_colours.h"
#include "process_run.h"

namespace orario::e2e {
namespace {

constexpr int windowWidth = 1000;
constexpr int windowHeight = 1400;

struct Rendering {
  std::string missing;  // the tools not installed, when any
  std::string failure;  // what went wrong on the way to the files
  std::filesystem::path directory;
  std::filesystem::path png;  // only where asked for
  std::filesystem::path pdf;
  std::string pdftotext;
  std::string pdfinfo;
  std::string pdftoppm;
};

std::string newDirectory(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  return pattern;
}

// Chromium as the tests may run it: headless, offline, a new empty profile
// each time, no sandbox only for root, which it refuses to sandbox.
std::vector<std::string> chromiumCommand(const std::string& chromium) {
  std::vector<std::string> command = {chromium,
                                      "--headless",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + newDirectory("orario-chromium-profile")};
  if (geteuid() == 0) command.push_back("--no-sandbox");
  return command;
}

// The real binary's page for `courseFile`, saved as CORSI.INP, printed to a
// PDF as the browser's print does (and, when asked, a screenshot of it).
Rendering render(const std::string& courseFile, bool screenshot, const std::vector<std::string>& options = {}) {
  Rendering r;
  const std::string chromium = findOnPath("chromium");
  r.pdfinfo = findOnPath("pdfinfo");
  r.pdftotext = findOnPath("pdftotext");
  r.pdftoppm = findOnPath("pdftoppm");
  if (chromium.empty()) r.missing += " chromium (Debian package chromium);";
  if (r.pdfinfo.empty() || r.pdftotext.empty() || r.pdftoppm.empty()) {
    r.missing += " pdfinfo, pdftotext and pdftoppm (Debian package poppler-utils);";
  }
  if (!r.missing.empty()) return r;

  r.directory = newDirectory("orario-print");
  std::ofstream(r.directory / "CORSI.INP", std::ios::binary) << courseFile;
  std::vector<std::string> command = {ORARIO_BINARY, "--html"};
  command.insert(command.end(), options.begin(), options.end());
  const ProcessResult html = runProcess(command, {.directory = r.directory, .outputFile = r.directory / "orario.html"});
  if (html.status != 0) {
    r.failure = "orario --html: " + html.errors;
    return r;
  }
  const std::string page = "file://" + (r.directory / "orario.html").string();
  r.pdf = r.directory / "orario.pdf";

  std::vector<std::vector<std::string>> commands;
  commands.push_back(chromiumCommand(chromium));
  commands.back().insert(commands.back().end(), {"--no-pdf-header-footer", "--print-to-pdf=" + r.pdf.string(), page});
  if (screenshot) {
    r.png = r.directory / "orario.png";
    commands.push_back(chromiumCommand(chromium));
    commands.back().insert(commands.back().end(),
                           {"--hide-scrollbars",
                            "--window-size=" + std::to_string(windowWidth) + "," + std::to_string(windowHeight),
                            "--screenshot=" + r.png.string(), page});
  }
  for (const auto& command : commands) {
    const ProcessResult run = runProcess(command, {.directory = r.directory, .timeout = std::chrono::seconds(120)});
    if (run.status != 0) r.failure += "chromium ended with " + (run.status ? std::to_string(*run.status) : "a timeout") +
                                      ":\n" + run.errors;
  }
  return r;
}

Rendering renderFixture() { return render(testing::hostileTimetable(), true); }
Rendering renderDemo() { return render(fileBytes(ORARIO_SOURCE_DIR "/examples/CORSI.INP"), false); }

constexpr int crowdedCourses = 49, crowdedHours = 47;
constexpr const char* schoolHeading = "Scuola Media Statale G. Verdi, a.s. 2026/27";

// The most courses and the most lessons a day the program takes: one year
// of 47 lessons a day, 49 courses "K01" ... "K49", every cell of section A
// held, in turn, by each course.
std::string crowdedTimetable() {
  std::string file = "Num Anni, Num; Ore; \r\n1," + std::to_string(crowdedHours) + "\r\nNumero Corsi\r\n " +
                     std::to_string(crowdedCourses) + " \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n";
  for (int course = 1; course <= crowdedCourses; ++course) {
    file += "\"K" + std::string(course < 10 ? "0" : "") + std::to_string(course) + "\",1,0," +
            std::to_string(course % 10) + "," + std::to_string(course % 16) + "\r\n";
  }
  file += "&&\r\n";
  for (int section = 1; section <= 2; ++section) {
    for (int cell = 0; cell < 6 * crowdedHours; ++cell) {
      file += " " + std::to_string(section == 1 ? cell % crowdedCourses + 1 : 0) + " \r\n";
    }
  }
  return file;
}

Rendering renderCrowded() { return render(crowdedTimetable(), false, {"--intestazione", schoolHeading}); }

// One rendering for all the tests of a suite in a process.
template <Rendering (*make)()>
class Printed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rendering_ = new Rendering(make()); }
  static void TearDownTestSuite() {
    std::error_code ignored;
    if (!rendering_->directory.empty()) std::filesystem::remove_all(rendering_->directory, ignored);
    delete rendering_;
    rendering_ = nullptr;
  }
  void SetUp() override {
    if (!rendering_->missing.empty()) GTEST_SKIP() << "not installed:" << rendering_->missing << " ./test installs them";
    ASSERT_EQ(rendering_->failure, "");
  }
  static const Rendering& rendering() { return *rendering_; }

 private:
  static inline Rendering* rendering_ = nullptr;
};

// The fixture's names that HTML and code page 437 take apart, and its colours.
using PrintedPage = Printed<renderFixture>;
// The demo, three years in each section, as a school prints it.
using PrintedDemo = Printed<renderDemo>;
// The most courses and lessons a day, with the school's heading.
using PrintedCrowded = Printed<renderCrowded>;

std::string pdfTool(const std::string& tool, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {tool};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const ProcessResult result = runProcess(command);
  EXPECT_EQ(result.status, 0) << tool << ": " << result.errors;
  return result.output;
}

// The value of one "Name: value" line of pdfinfo.
std::string pdfInfoField(const std::string& info, const std::string& name) {
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(name + ":", 0) == 0) return line.substr(line.find_first_not_of(' ', name.size() + 1));
  }
  return "";
}

std::string pageText(const Rendering& r, std::size_t page) {
  const std::string number = std::to_string(page);
  return pdfTool(r.pdftotext, {"-layout", "-f", number, "-l", number, r.pdf, "-"});
}

// The day the page is printed, from the system's own date, not the program's.
std::string today() { return pdfTool("date", {"+%d/%m/%Y"}).substr(0, 10); }

// A sheet for the door: landscape, the width before the height, one page
// for each class, then one for each teacher, and then the course list on a
// page of its own, with the course's hours left, each page's foot naming
// the file and the day.
void expectClassPagesThenTheCourseList(const Rendering& r, const std::vector<std::string>& classes,
                                       const std::vector<std::string>& teachers = {}) {
  std::vector<std::string> titles = classes;
  titles.insert(titles.end(), teachers.begin(), teachers.end());
  const std::string info = pdfTool(r.pdfinfo, {r.pdf});
  ASSERT_EQ(pdfInfoField(info, "Pages"), std::to_string(titles.size() + 1)) << info;
  std::istringstream size(pdfInfoField(info, "Page size"));
  double width = 0, height = 0;
  std::string by;
  size >> width >> by >> height;
  EXPECT_GT(width, height) << info;

  const std::string foot = "File: CORSI.INP · Stampato il " + today();
  for (std::size_t page = 1; page <= titles.size() + 1; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = pageText(r, page);
    const bool courseList = page == titles.size() + 1;
    for (std::size_t other = 0; other < titles.size(); ++other) {
      EXPECT_EQ(text.find(titles[other]) != std::string::npos, other + 1 == page) << titles[other] << "\n" << text;
    }
    EXPECT_EQ(text.find("Lunedì") != std::string::npos, !courseList) << text;
    EXPECT_EQ(text.find("Ore da collocare") != std::string::npos, courseList) << text;
    EXPECT_NE(text.find(foot), std::string::npos) << foot << "\n" << text;
  }
}

TEST_F(PrintedPage, PdfHasOnePageForEachClassShowingThatClassAloneThenTheCourseList) {
  expectClassPagesThenTheCourseList(rendering(), {"Classe 1ª A", "Classe 2ª A", "Classe 1ª B", "Classe 2ª B"});
  const std::vector<std::vector<std::string>> namesOnPage = {
      {"<b>", "Tè", "O\"K"}, {"a,b", "R&D"}, {"a,b"}, {"<b>"}, {"<b>", "R&D", "O\"K", "a,b", "Tè"}};
  for (std::size_t page = 0; page < namesOnPage.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const std::string text = pageText(rendering(), page + 1);
    for (const std::string& name : namesOnPage[page]) EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
  }
}

TEST_F(PrintedDemo, PdfHasOnePageForEachOfTheSixClassesAndTheFiveTeachersThenTheCourseList) {
  expectClassPagesThenTheCourseList(
      rendering(), {"Classe 1ª A", "Classe 2ª A", "Classe 3ª A", "Classe 1ª B", "Classe 2ª B", "Classe 3ª B"},
      {"Rossi Maria", "Bianchi Luca", "Ferrè Anna", "Esposito Giulia", "Colombo Marco"});
  // The file's own heading atop every page, as no --intestazione was given.
  for (std::size_t page = 1; page <= 12; ++page) {
    const std::string text = pageText(rendering(), page);
    EXPECT_EQ(text.find("Scuola Media G. Verdi, a.s. 2026/27"), text.find_first_not_of(" \n")) << page << "\n" << text;
  }
}

struct Pixel {
  int red, green, blue;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;
};

Picture readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    ADD_FAILURE() << "not a PNG: " << path << ": " << image.message;
    return picture;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << "unreadable PNG: " << image.message;
    return picture;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) picture.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return picture;
}

Pixel fromHex(const std::string& colour) {
  const unsigned value = static_cast<unsigned>(std::stoul(colour.substr(1), nullptr, 16));
  return {int(value >> 16 & 255), int(value >> 8 & 255), int(value & 255)};
}

std::size_t pixelsNear(const Picture& picture, Pixel colour, int tolerance) {
  std::size_t count = 0;
  for (const Pixel& p : picture.pixels) {
    if (std::abs(p.red - colour.red) <= tolerance && std::abs(p.green - colour.green) <= tolerance &&
        std::abs(p.blue - colour.blue) <= tolerance) {
      ++count;
    }
  }
  return count;
}

TEST_F(PrintedPage, ScreenshotShowsTheNamesInTheirPrintColoursOnWhite) {
  const Picture picture = readPng(rendering().png);
  ASSERT_EQ(picture.width, windowWidth);
  ASSERT_EQ(picture.height, windowHeight);
  EXPECT_GT(pixelsNear(picture, {255, 255, 255}, 0), picture.pixels.size() / 2) << "white paper";
  // "<b>" in yellow, "a,b" in light blue, "R&D" in light red blinking: each
  // drawn in its print colour; yellow, too light for paper, never as on
  // the screen.
  for (const int colour : {14, 9, 28}) {
    EXPECT_GT(pixelsNear(picture, fromHex(printColour(colour)), 24), 10u) << printColour(colour);
  }
  EXPECT_EQ(pixelsNear(picture, {0xFF, 0xFF, 0x55}, 24), 0u) << "the screen's yellow";
}

// The centres of the runs of consecutive numbers: one for each ruled line,
// however many pixels its width took.
std::vector<double> centresOfRuns(const std::vector<int>& indices) {
  std::vector<double> centres;
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t j = i;
    while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1) ++j;
    centres.push_back((indices[i] + indices[j]) / 2.0);
    i = j + 1;
  }
  return centres;
}

struct RuledLines {
  int width = 0, height = 0;        // of the page, in pixels
  std::vector<double> across, down;  // the rows and columns of the lines
};

// A page drawn at 100 dpi, and the lines that run across (or down) more
// than half of it: the table's rules, never a line of text.
RuledLines ruledLines(const Rendering& r, std::size_t page) {
  const std::string number = std::to_string(page);
  const std::string prefix = (r.directory / ("sheet" + number)).string();
  pdfTool(r.pdftoppm, {"-png", "-r", "100", "-f", number, "-l", number, "-singlefile", r.pdf, prefix});
  const Picture picture = readPng(prefix + ".png");
  RuledLines lines{picture.width, picture.height, {}, {}};
  if (picture.pixels.empty()) return lines;
  const auto dark = [&](int x, int y) {
    const Pixel& p = picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)];
    return p.red + p.green + p.blue < 3 * 200;
  };
  std::vector<int> rows, columns;
  for (int y = 0; y < picture.height; ++y) {
    int count = 0;
    for (int x = 0; x < picture.width; ++x) count += dark(x, y);
    if (count > picture.width / 2) rows.push_back(y);
  }
  for (int x = 0; x < picture.width; ++x) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) count += dark(x, y);
    if (count > picture.height / 2) columns.push_back(x);
  }
  lines.across = centresOfRuns(rows);
  lines.down = centresOfRuns(columns);
  return lines;
}

// Pinned on a wall, a class's table is the sheet: as wide as the margins
// let it be, more than three quarters of its height, and its five lessons
// a day in rows of one height.
TEST_F(PrintedDemo, EachClassTableFillsItsSheetWithRowsOfOneHeight) {
  constexpr std::size_t classes = 6, lessonsADay = 5;
  for (std::size_t page = 1; page <= classes; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const RuledLines lines = ruledLines(rendering(), page);
    // The top, the line under the days, and the foot of each lesson's row;
    // the left edge, and the right edge of the hour's column and of each day's.
    ASSERT_EQ(lines.across.size(), lessonsADay + 2);
    ASSERT_EQ(lines.down.size(), 1 + 1 + 6u);
    EXPECT_GE(lines.down.back() - lines.down.front(), 0.9 * lines.width);
    EXPECT_GE(lines.across.back() - lines.across.front(), 0.75 * lines.height);
    // Each line lands on a whole pixel of the 100 dpi drawing: rows of one
    // height in millimetres (here 30.4, under the school's heading) may
    // differ by a pixel at either end.
    const double firstRow = lines.across[2] - lines.across[1];
    for (std::size_t row = 2; row + 1 < lines.across.size(); ++row) {
      EXPECT_NEAR(lines.across[row + 1] - lines.across[row], firstRow, 2.0) << "row " << row;
    }
  }
}

// The sizes of the letters on a page, in points, as poppler reads them
// from the PDF's own fonts (pdftohtml at twice the scale: to half a point).
std::vector<double> letterSizes(const Rendering& r, std::size_t page) {
  const std::string number = std::to_string(page);
  const std::string pdftohtml = findOnPath("pdftohtml");
  const std::string xml = pdfTool(pdftohtml, {"-xml", "-i", "-stdout", "-zoom", "2", "-f", number, "-l", number, r.pdf});
  std::vector<double> sizes;
  for (std::size_t at = xml.find("<fontspec "); at != std::string::npos; at = xml.find("<fontspec ", at + 1)) {
    const std::size_t size = xml.find("size=\"", at);
    if (size == std::string::npos) break;
    sizes.push_back(std::stod(xml.substr(size + 6)) / 2);
  }
  return sizes;
}

// The words of a page's lines of text, each line split at its spaces.
std::vector<std::vector<std::string>> pageWords(const Rendering& r, std::size_t page) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream text(pageText(r, page));
  for (std::string line; std::getline(text, line);) {
    std::istringstream words(line);
    std::vector<std::string> split;
    for (std::string word; words >> word;) split.push_back(word);
    if (!split.empty()) lines.push_back(split);
  }
  return lines;
}

// So many courses and lessons a day go on over more pages rather than
// shrink below 8 points: every hour of each class, and every course of the
// list, is on a page with the school's heading atop and the foot below.
TEST_F(PrintedCrowded, EveryHourAndEveryCourseIsOnAPageInLettersOfEightPointsOrMore) {
  const std::string info = pdfTool(rendering().pdfinfo, {rendering().pdf});
  const int pages = std::stoi(pdfInfoField(info, "Pages"));
  ASSERT_GT(pages, 3) << "two classes and the list, each over more than one page";
  std::map<std::string, std::vector<int>> hoursOf;  // by the page's class, "Classe 1ª A"
  std::vector<std::string> courses;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    for (const double size : letterSizes(rendering(), static_cast<std::size_t>(page))) EXPECT_GE(size, 8.0);
    const auto lines = pageWords(rendering(), static_cast<std::size_t>(page));
    ASSERT_GE(lines.size(), 4u);
    const std::string text = pageText(rendering(), static_cast<std::size_t>(page));
    EXPECT_EQ(text.find(schoolHeading), text.find_first_not_of(" \n")) << text;
    EXPECT_NE(text.find("File: CORSI.INP · Stampato il "), std::string::npos) << text;
    const bool list = lines[1][0] == "Corsi";
    const std::string title = list ? "Corsi" : lines[1][0] + " " + lines[1][1] + " " + lines[1][2];
    for (const auto& words : lines) {
      // A class's rows start with the hour, then a course in each day
      // (none in section B's); the list's with the course, then its years
      // and hours left.
      const bool number = words[0].find_first_not_of("0123456789") == std::string::npos;
      if (!list && number && (words.size() == 7 || words.size() == 1)) {
        hoursOf[title].push_back(std::stoi(words[0]));
      }
      if (list && words.size() == 4 && words[0].size() == 3 && words[0][0] == 'K') courses.push_back(words[0]);
    }
  }
  std::vector<int> everyHour;
  for (int hour = 1; hour <= crowdedHours; ++hour) everyHour.push_back(hour);
  EXPECT_EQ(hoursOf, (std::map<std::string, std::vector<int>>{{"Classe 1ª A", everyHour}, {"Classe 1ª B", everyHour}}));
  std::vector<std::string> everyCourse;
  for (int course = 1; course <= crowdedCourses; ++course) {
    everyCourse.push_back("K" + std::string(course < 10 ? "0" : "") + std::to_string(course));
  }
  EXPECT_EQ(courses, everyCourse);
}

// A word of a page and where it is, in points from the top left.
struct PlacedWord {
  std::string text;
  double x = 0, y = 0;  // its centre
};

std::vector<PlacedWord> placedWords(const Rendering& r, std::size_t page) {
  const std::string number = std::to_string(page);
  const std::string xml = pdfTool(r.pdftotext, {"-bbox", "-f", number, "-l", number, r.pdf, "-"});
  const auto attribute = [&](std::size_t at, const std::string& name) {
    return std::stod(xml.substr(xml.find(name + "=\"", at) + name.size() + 2));
  };
  std::vector<PlacedWord> words;
  for (std::size_t at = xml.find("<word "); at != std::string::npos; at = xml.find("<word ", at + 1)) {
    const std::size_t start = xml.find('>', at) + 1;
    words.push_back({xml.substr(start, xml.find("</word>", start) - start),
                     (attribute(at, "xMin") + attribute(at, "xMax")) / 2, (attribute(at, "yMin") + attribute(at, "yMax")) / 2});
  }
  return words;
}

// The cells of a page's table as a person reads them, by the table's ruled
// lines: row 0 the days, then the hours, then the foot's rows; column 0 the
// hour, then the days. Each the words inside it, one blank between.
using CellTexts = std::map<std::pair<int, int>, std::string>;

std::size_t linesBefore(const std::vector<double>& lines, double at) {
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [at](double line) { return line < at; }));
}

CellTexts tableCells(const Rendering& r, std::size_t page, const RuledLines& lines) {
  CellTexts cells;
  constexpr double pixelsPerPoint = 100.0 / 72;  // ruledLines draws at 100 dpi
  for (const PlacedWord& word : placedWords(r, page)) {
    const std::size_t row = linesBefore(lines.across, word.y * pixelsPerPoint);
    const std::size_t column = linesBefore(lines.down, word.x * pixelsPerPoint);
    if (row == 0 || row >= lines.across.size() || column == 0 || column >= lines.down.size()) continue;
    std::string& text = cells[{int(row) - 1, int(column) - 1}];
    text += (text.empty() ? "" : " ") + word.text;
  }
  return cells;
}

// The shaded cells of a page: more than half their inside in the grey of
// an hour off, as printed.
std::set<std::pair<int, int>> shadedCells(const Rendering& r, std::size_t page, const RuledLines& lines) {
  const std::string prefix = (r.directory / ("sheet" + std::to_string(page))).string();
  const Picture picture = readPng(prefix + ".png");  // drawn by ruledLines
  std::set<std::pair<int, int>> shaded;
  for (std::size_t row = 0; row + 1 < lines.across.size(); ++row) {
    for (std::size_t column = 0; column + 1 < lines.down.size(); ++column) {
      std::size_t grey = 0, all = 0;
      for (int y = int(lines.across[row]) + 3; y < int(lines.across[row + 1]) - 2; ++y) {
        for (int x = int(lines.down[column]) + 3; x < int(lines.down[column + 1]) - 2; ++x) {
          const Pixel& p = picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)];
          grey += std::abs(p.red - 0xD0) <= 8 && std::abs(p.green - 0xD0) <= 8 && std::abs(p.blue - 0xD0) <= 8;
          ++all;
        }
      }
      if (grey * 2 > all) shaded.insert({int(row), int(column)});
    }
  }
  return shaded;
}

// A teacher's page of the demo, as the demo's file holds it (read by hand):
// each lesson its class and course where the teacher teaches it, the hours
// off shaded, each day's hours taught and gaps under the hours and the
// week's in the foot.
TEST_F(PrintedDemo, EachTeacherHasAPageOfTheirLessonsHoursOffHoursAndGaps) {
  const std::vector<std::string> days = {"Ora", "Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato"};
  const struct {
    std::size_t page;
    std::string name;
    CellTexts lessons;                     // by hour and day
    std::vector<std::string> hours, gaps;  // Monday ... Saturday
    std::set<std::pair<int, int>> off;     // by hour and day
    std::string foot;
  } teachers[] = {
      {7, "Rossi Maria",
       {{{1, 1}, "1ª A ITA"}, {{1, 4}, "1ª A ITA"}, {{2, 3}, "3ª A STO"}, {{2, 6}, "1ª A ITA"},
        {{3, 2}, "1ª A ITA"}, {{4, 3}, "1ª A GEO"}},
       {"1", "1", "2", "1", "0", "1"}, {"0", "0", "1", "0", "0", "0"}, {}, "Rossi Maria: 6 ore, 1 buca"},
      {8, "Bianchi Luca",
       {{{1, 2}, "2ª A MAT"}, {{1, 3}, "1ª A MAT"}, {{1, 4}, "2ª A MAT"}, {{2, 5}, "1ª A MAT"},
        {{3, 1}, "1ª A MAT"}, {{3, 3}, "2ª A SCI"}, {{3, 5}, "2ª A MAT"}},
       {"1", "1", "2", "1", "2", "0"}, {"0", "0", "1", "0", "0", "0"},
       {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}, "Bianchi Luca: 7 ore, 1 buca"},
      {9, "Ferrè Anna", {{{1, 2}, "1ª A ING"}, {{4, 1}, "2ª A FRA"}, {{4, 4}, "1ª A ING"}},
       {"1", "1", "0", "1", "0", "0"}, {"0", "0", "0", "0", "0", "0"}, {{4, 3}, {5, 3}}, "Ferrè Anna: 3 ore, 0 buche"},
  };
  constexpr int lessonsADay = 5;
  for (const auto& t : teachers) {
    SCOPED_TRACE(t.name);
    const RuledLines lines = ruledLines(rendering(), t.page);
    // The top, under the days, under each hour, under the hours taught and the gaps.
    ASSERT_EQ(lines.across.size(), 1u + 1 + lessonsADay + 2);
    ASSERT_EQ(lines.down.size(), 1u + 1 + 6);
    CellTexts expected = t.lessons;
    for (int column = 0; column <= 6; ++column) expected[{0, column}] = days[std::size_t(column)];
    for (int hour = 1; hour <= lessonsADay; ++hour) expected[{hour, 0}] = std::to_string(hour);
    expected[{lessonsADay + 1, 0}] = "Ore";
    expected[{lessonsADay + 2, 0}] = "Buche";
    for (int day = 1; day <= 6; ++day) {
      expected[{lessonsADay + 1, day}] = t.hours[std::size_t(day) - 1];
      expected[{lessonsADay + 2, day}] = t.gaps[std::size_t(day) - 1];
    }
    EXPECT_EQ(tableCells(rendering(), t.page, lines), expected);
    EXPECT_EQ(shadedCells(rendering(), t.page, lines), t.off);
    const std::string text = pageText(rendering(), t.page);
    EXPECT_NE(text.find(t.name + "\n"), std::string::npos) << "the title\n" << text;
    EXPECT_NE(text.find(t.foot + " · File: CORSI.INP · Stampato il " + today()), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace orario::e2e
