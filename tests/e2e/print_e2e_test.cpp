// The HTML export as a person prints it: the real binary's page rendered by
// headless Chromium to a picture and to a PDF.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../export_fixture.h"
#include "files/print_colours.h"
#include "process_run.h"

namespace orario::e2e {
namespace {

constexpr int windowWidth = 1000;
constexpr int windowHeight = 1400;

// The fixture's classes in the page's order: two years in each section.
const std::vector<std::string> classHeadings = {"Sezione A, anno 1", "Sezione A, anno 2", "Sezione B, anno 1",
                                                "Sezione B, anno 2"};

struct Rendering {
  std::string missing;  // the tools not installed, when any
  std::string failure;  // what went wrong on the way to the files
  std::filesystem::path directory;
  std::filesystem::path png;
  std::filesystem::path pdf;
  std::string pdftotext;
  std::string pdfinfo;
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

Rendering render() {
  Rendering r;
  const std::string chromium = findOnPath("chromium");
  r.pdfinfo = findOnPath("pdfinfo");
  r.pdftotext = findOnPath("pdftotext");
  if (chromium.empty()) r.missing += " chromium (Debian package chromium);";
  if (r.pdfinfo.empty() || r.pdftotext.empty()) r.missing += " pdfinfo and pdftotext (Debian package poppler-utils);";
  if (!r.missing.empty()) return r;

  r.directory = newDirectory("orario-print");
  std::ofstream(r.directory / "CORSI.INP", std::ios::binary) << testing::hostileTimetable();
  const ProcessResult html = runProcess({ORARIO_BINARY, "--html"},
                                        {.directory = r.directory, .outputFile = r.directory / "orario.html"});
  if (html.status != 0) {
    r.failure = "orario --html: " + html.errors;
    return r;
  }
  const std::string page = "file://" + (r.directory / "orario.html").string();
  r.png = r.directory / "orario.png";
  r.pdf = r.directory / "orario.pdf";

  std::vector<std::string> shot = chromiumCommand(chromium);
  shot.insert(shot.end(), {"--hide-scrollbars",
                           "--window-size=" + std::to_string(windowWidth) + "," + std::to_string(windowHeight),
                           "--screenshot=" + r.png.string(), page});
  std::vector<std::string> print = chromiumCommand(chromium);
  print.insert(print.end(), {"--no-pdf-header-footer", "--print-to-pdf=" + r.pdf.string(), page});
  for (const auto& command : {shot, print}) {
    const ProcessResult run = runProcess(command, {.directory = r.directory, .timeout = std::chrono::seconds(120)});
    if (run.status != 0) r.failure += "chromium ended with " + (run.status ? std::to_string(*run.status) : "a timeout") +
                                      ":\n" + run.errors;
  }
  return r;
}

class PrintedPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rendering_ = new Rendering(render()); }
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
  static Rendering* rendering_;
};

Rendering* PrintedPage::rendering_ = nullptr;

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

TEST_F(PrintedPage, PdfHasOnePageForEachClassShowingThatClassAlone) {
  const std::string info = pdfTool(rendering().pdfinfo, {rendering().pdf});
  ASSERT_EQ(pdfInfoField(info, "Pages"), std::to_string(classHeadings.size())) << info;
  // A sheet for the door: landscape, the width before the height.
  std::istringstream size(pdfInfoField(info, "Page size"));
  double width = 0, height = 0;
  std::string by;
  size >> width >> by >> height;
  EXPECT_GT(width, height) << info;

  const std::vector<std::vector<std::string>> namesOnPage = {
      {"<b>", "Tè", "O\"K"}, {"a,b", "R&D"}, {"a,b"}, {"<b>"}};
  for (std::size_t page = 0; page < classHeadings.size(); ++page) {
    SCOPED_TRACE(classHeadings[page]);
    const std::string number = std::to_string(page + 1);
    const std::string text = pdfTool(rendering().pdftotext, {"-layout", "-f", number, "-l", number, rendering().pdf, "-"});
    for (std::size_t other = 0; other < classHeadings.size(); ++other) {
      EXPECT_EQ(text.find(classHeadings[other]) != std::string::npos, other == page) << text;
    }
    EXPECT_NE(text.find("Lunedì"), std::string::npos) << text;
    for (const std::string& name : namesOnPage[page]) EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
    // The course list is for the screen, not for the door.
    EXPECT_EQ(text.find("Ore da collocare"), std::string::npos) << text;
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

}  // namespace
}  // namespace orario::e2e
