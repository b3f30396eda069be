// The renderer's update timed in-process on the demo's grid: a press moves
// the keyboard pointer and rewrites the bottom line, as the editor's do,
// and about a hundred cells in ten rows change colour. Prints the time per update.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>

#include "files/timetable_file.h"
#include "screen/attribute.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/memory_console.h"
#include "screen/text_screen.h"
#include "terminal/screen_renderer.h"
#include "demo_screen.h"
#include "terminfo_tables.h"

namespace orario {
namespace {

void time(const char* name, const testing::TerminfoTable& terminal, bool utf8, int presses) {
  const OutputCapabilities caps = testing::capabilitiesOf(terminal);
  ScreenRenderer renderer(caps, glyphTable(caps, utf8, [](char32_t c) {
                            return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string();
                          }));
  ScreenBuffer screen = testing::demoScreen();
  std::size_t bytes = renderer.enter().size() + renderer.update(screen).size();
  const auto start = std::chrono::steady_clock::now();
  for (int press = 0; press < presses; ++press) {
    const CellPosition pointer{3 + press % 20, 10 + (press / 20) % 60};
    const std::string status = "Premuto " + std::to_string(press);
    for (int column = 1; column <= screenColumns; ++column) {
      const std::size_t i = static_cast<std::size_t>(column - 1);
      const std::uint8_t code = i < status.size() ? static_cast<std::uint8_t>(status[i]) : ' ';
      screen.at(screen.rows, column) = Cell{code, Attribute::make(press % 3 == 0 ? 14 : 15, 1)};
    }
    // A course selected: its name and lessons change colour in ten rows.
    for (int row = 3; row < 13; ++row) {
      for (int column = 10 + press % 7; column < 21 + press % 7; ++column) {
        Cell& cell = screen.at(row, column);
        cell.attribute = static_cast<std::uint8_t>(Attribute::make(press % 2 == 0 ? 15 : 7, press % 3));
      }
    }
    bytes += renderer.update(screen, pointer).size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-16s %-5s %7.2f us per update, %zu bytes\n", name, utf8 ? "UTF-8" : "C", seconds * 1e6 / presses,
              bytes);
}

}  // namespace
}  // namespace orario

// orario_renderer_bench [presses]
int main(int argc, char** argv) {
  using namespace orario;
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  for (const bool utf8 : {true, false}) {
    time("xterm-256color", testing::xterm256Colour(), utf8, presses);
    time("linux", testing::linuxConsole(), utf8, presses);
    time("vt220", testing::vt220(), utf8, presses);
  }
}
