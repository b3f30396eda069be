// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's bytes fed to a terminal emulator: after every update the
// emulator must show the grid, cell by cell, on every terminal and in
// either locale.

#include <gtest/gtest.h>
#include <vterm.h>

#include <map>
#include <random>

#include "files/timetable_file.h"
#include "screen/attribute.h"
#include "editing/editor_drawing.h"
#include "screen/layout.h"
#include "terminal/screen_renderer.h"
#include "terminal/size_notice.h"
#include "screen/memory_console.h"
#include "screen/text_screen.h"
#include "terminfo_tables.h"

namespace orario {
namespace {

std::string ascii(char32_t c) { return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string(); }

// What each code shows: in UTF-8 (the Unicode standard's code page 437),
// and otherwise as a VT100 shows it (its line-drawing set for frames, a
// plain look-alike for the rest). Printable ASCII shows as itself.
struct Shown {
  char32_t utf8;
  char32_t other;
};
const std::map<std::uint8_t, Shown> shownGlyphs = {
    {0x00, {U' ', U' '}},           {0x20, {U' ', U' '}},           {0xFF, {U' ', U' '}},
    {0xB3, {U'\u2502', U'\u2502'}}, {0xB8, {U'\u2555', U'\u2510'}}, {0xBE, {U'\u255B', U'\u2518'}},
    {0xCD, {U'\u2550', U'\u2500'}}, {0xCF, {U'\u2567', U'\u2534'}}, {0xD1, {U'\u2564', U'\u252C'}},
    {0xD4, {U'\u2558', U'\u2514'}}, {0xD5, {U'\u2552', U'\u250C'}}, {0xC5, {U'\u253C', U'\u253C'}},
    {0xB1, {U'\u2592', U'\u2592'}}, {0xDC, {U'\u2584', U'_'}},      {0xDD, {U'\u258C', U'|'}},
    {0xDE, {U'\u2590', U'|'}},      {0xDF, {U'\u2580', U'-'}},      {0x82, {U'\u00E9', U'e'}},
    {0x01, {U'\u263A', U'o'}},      {0x1B, {U'\u2190', U'<'}},      {0x7F, {U'\u2302', U'^'}},
    {0xE3, {U'\u03C0', U'n'}},      {0xDB, {U'\u2588', 0}},  // the block: see blockShown
};

// The terminal's colour numbers of the PC colours.
constexpr int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

struct Setup {
  const testing::TerminfoTable* terminal;
  bool utf8;
  int columns = 80;
  // Single lines from the line-drawing set in UTF-8 too: the cells must
  // look just as without it.
  bool lineDrawingInUtf8 = false;
  std::string name() const {
    return terminal->name + (utf8 ? " UTF-8" : " C") + (lineDrawingInUtf8 ? " line drawing" : "") + " " +
           std::to_string(columns);
  }
};

class Emulator {
 public:
  Emulator(int rows, int columns, bool utf8) : terminal_(vterm_new(rows, columns)) {
    vterm_set_utf8(terminal_, utf8);
    screen_ = vterm_obtain_screen(terminal_);
    callbacks_.settermprop = [](VTermProp property, VTermValue* value, void* self) {
      if (property == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(self)->cursorVisible_ = value->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(terminal_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(const std::string& bytes) {
    vterm_input_write(terminal_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }
  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell c;
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
    return c;
  }
  std::pair<int, int> cursor() const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &p);
    return {p.row + 1, p.col + 1};
  }
  bool cursorVisible() const { return cursorVisible_; }

 private:
  VTerm* terminal_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
};

int index(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -2;
}

// The cell as the terminal should show it, worked out from the terminal's
// kind alone.
struct Expected {
  char32_t text;
  int foreground, background;
  bool bold, blink, reverse;
};

Expected expectedCell(const Setup& s, const Cell& cell, bool pointer) {
  const int colours = s.terminal->numbers.count("colors") ? s.terminal->numbers.at("colors") : 0;
  const int fg = Attribute::foreground(cell.attribute);
  const int bg = Attribute::background(cell.attribute);
  Expected e{};
  const auto found = shownGlyphs.find(cell.character);
  e.text = found != shownGlyphs.end() ? (s.utf8 ? found->second.utf8 : found->second.other) : char32_t(cell.character);
  const bool blinks = Attribute::blinks(cell.attribute);
  const bool canBlink = s.terminal->strings.count("blink") > 0;
  e.blink = blinks && canBlink;
  if (colours >= 16) {
    e.foreground = ansi[fg];
    e.background = ansi[bg];
  } else if (colours >= 8) {
    e.foreground = ansi[fg & 7];
    e.background = ansi[bg];
    e.bold = fg >= 8;
  } else {
    e.foreground = e.background = -1;
    e.bold = fg >= 8;
    e.reverse = bg != 0;
  }
  if (cell.character == 0xDB && colours >= 16 && !blinks) {
    // A blank on the block's colour; reverse video shows the cell's background.
    e = Expected{U' ', ansi[bg], ansi[fg], false, false, false};
  } else if (cell.character == 0xDB && !s.utf8) {
    // The terminal's own block where its line-drawing set has one ('0',
    // a digit to a VT100), else a blank in reverse video.
    const bool ownBlock = s.terminal->strings.at("acsc").find("00") != std::string::npos;
    e.text = ownBlock ? U'0' : U' ';
    if (!ownBlock) e.reverse = true;
  }
  // A blank shows no blinking, whatever its attribute; the block drawn as a
  // blank in reverse video blinks as the block would.
  const bool blockInReverse = cell.character == 0xDB && e.text == U' ' && e.reverse;
  if (e.text == U' ' && !blockInReverse) e.blink = false;
  // Where the terminal cannot blink, a blinking cell is turned over as the pointer turns a cell.
  if ((blinks && !canBlink) != pointer) {
    e.reverse = !e.reverse;
    if (e.text == U' ') e.blink = false;
  }
  return e;
}

void expectShows(const Setup& s, const Emulator& emulator, const ScreenBuffer& screen,
                 std::optional<CellPosition> pointer, const std::string& when) {
  int wrong = 0;
  for (int row = 1; row <= screen.rows && wrong < 5; ++row) {
    for (int column = 1; column <= screenColumns && wrong < 5; ++column) {
      const Cell& cell = screen.at(row, column);
      ASSERT_TRUE((cell.character >= 0x21 && cell.character < 0x7F) || shownGlyphs.count(cell.character))
          << "no expectation for code " << int(cell.character);
      const Expected e = expectedCell(s, cell, pointer && *pointer == CellPosition{int16(row), int16(column)});
      const VTermScreenCell c = emulator.cell(row, column);
      const char32_t text = c.chars[0] == 0 ? U' ' : c.chars[0];
      bool same = text == e.text && bool(c.attrs.reverse) == e.reverse;
      if (same && e.text == U' ' && !e.reverse) {
        same = index(c.bg, false) == e.background;
      } else if (same && e.text == U' ') {
        // In reverse video a blank shows its foreground, blinking or not.
        same = index(c.fg, true) == e.foreground && bool(c.attrs.bold) == e.bold && bool(c.attrs.blink) == e.blink;
      } else if (same) {
        same = index(c.fg, true) == e.foreground && index(c.bg, false) == e.background &&
               bool(c.attrs.bold) == e.bold && bool(c.attrs.blink) == e.blink;
      }
      if (!same) {
        ++wrong;
        ADD_FAILURE() << s.name() << ", " << when << ": row " << row << " column " << column << " code "
                      << int(cell.character) << " attribute " << int(cell.attribute) << ": shows U+" << std::hex
                      << int(text) << " fg " << std::dec << index(c.fg, true) << " bg " << index(c.bg, false)
                      << " bold " << int(c.attrs.bold) << " reverse " << int(c.attrs.reverse) << ", expected U+"
                      << std::hex << int(e.text) << " fg " << std::dec << e.foreground << " bg " << e.background
                      << " bold " << e.bold << " reverse " << e.reverse;
      }
    }
  }
  if (screen.cursorVisible) {
    EXPECT_TRUE(emulator.cursorVisible()) << s.name() << ", " << when;
    EXPECT_EQ(emulator.cursor(), std::make_pair(screen.cursorRow, std::min(screen.cursorColumn, screenColumns)))
        << s.name() << ", " << when;
  } else {
    EXPECT_FALSE(emulator.cursorVisible()) << s.name() << ", " << when;
  }
}

// The demo's first screen, as the program draws it.
ScreenBuffer demoScreen() {
  const TimetableModel model = loadTimetableFile(std::string(ORARIO_SOURCE_DIR) + "/examples/CORSI.INP");
  MemoryConsole console;
  TextScreen screen(console);
  screen.setSize(screenColumns, consoleRowsFor(model));
  drawEditor(screen, model, EditState{});
  return screen.buffer();
}

const std::vector<std::uint8_t> randomCodes = {' ', 0x00, 0xFF, 'A', 'x', 'q', '0', 'M', 0xB3, 0xB8, 0xBE, 0xCD,
                                               0xCF, 0xD1, 0xD4, 0xD5, 0xC5, 0xB1, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
                                               0x82, 0x01, 0x1B, 0x7F, 0xE3};

void run(const Setup& s) {
  const OutputCapabilities caps = testing::capabilitiesOf(*s.terminal);
  ScreenRenderer renderer(caps, glyphTable(caps, s.utf8, ascii, s.lineDrawingInUtf8));
  Emulator emulator(maxScreenRows, s.columns, s.utf8);
  ScreenBuffer screen = demoScreen();
  emulator.feed(renderer.enter());
  emulator.feed(renderer.update(screen));
  expectShows(s, emulator, screen, std::nullopt, "first screen");

  std::mt19937 random(13);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int step = 1; step <= 80; ++step) {
    if (step == 30) screen.rows = 50;
    if (step == 50) emulator.feed(renderer.notice(sizeNotice(20, 40, screen.rows)));
    if (step == 60) renderer.invalidate();
    const int changes = pick(1, 40);
    int row = pick(1, screen.rows), column = pick(1, screenColumns);
    for (int i = 0; i < changes; ++i) {
      // Runs along a row, and jumps.
      if (pick(0, 3) == 0) {
        row = pick(1, screen.rows);
        column = pick(1, screenColumns);
      } else if (++column > screenColumns) {
        column = 1;
        row = row % screen.rows + 1;
      }
      const std::uint8_t code = randomCodes[static_cast<std::size_t>(pick(0, int(randomCodes.size()) - 1))];
      // Mostly the program's own colours; now and then any attribute at all.
      const int attribute = pick(0, 4) == 0 ? pick(0, 255) : Attribute::make(pick(0, 15), pick(0, 1) * 3);
      screen.at(row, column) = Cell{code, static_cast<std::uint8_t>(attribute)};
    }
    std::optional<CellPosition> pointer;
    if (pick(0, 2) == 0) pointer = CellPosition{int16(pick(1, screen.rows)), int16(pick(1, screenColumns))};
    screen.cursorVisible = pick(0, 4) == 0;
    screen.cursorRow = pick(1, screen.rows);
    screen.cursorColumn = pick(1, screenColumns + 1);
    emulator.feed(renderer.update(screen, pointer));
    expectShows(s, emulator, screen, pointer, "step " + std::to_string(step));
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(RenderedScreen, EveryTerminalShowsTheGridInEitherLocale) {
  for (const auto* terminal : {&testing::xterm256Colour(), &testing::xterm(), &testing::screen256Colour(),
                               &testing::tmux256Colour(), &testing::linuxConsole(), &testing::vt220(),
                               &testing::xterm256ColourWithoutBlink()}) {
    for (const bool utf8 : {true, false}) run({terminal, utf8});
    run({terminal, true, 80, true});
  }
}

// Cells alike in a row, the pointer on the first of them, then within
// them, then gone: the cells beside it show as themselves each time.
TEST(RenderedScreen, ThePointerOnARunOfCellsAlike) {
  for (const auto* terminal : {&testing::xterm256Colour(), &testing::screen256Colour(), &testing::vt220()}) {
    const orario::Setup s{terminal, terminal != &testing::vt220()};
    const OutputCapabilities caps = testing::capabilitiesOf(*s.terminal);
    ScreenRenderer renderer(caps, glyphTable(caps, s.utf8, ascii));
    Emulator emulator(maxScreenRows, s.columns, s.utf8);
    ScreenBuffer screen;
    emulator.feed(renderer.enter());
    emulator.feed(renderer.update(screen));
    for (const std::uint8_t code : {std::uint8_t{' '}, std::uint8_t{'A'}, std::uint8_t{0xCD}}) {
      for (int column = 11; column <= 30; ++column) {
        screen.at(5, column) = Cell{code, static_cast<std::uint8_t>(Attribute::make(colour::yellow, colour::blue))};
      }
      for (const int at : {11, 15, 0}) {
        std::optional<CellPosition> pointer;
        if (at != 0) pointer = CellPosition{5, int16(at)};
        emulator.feed(renderer.update(screen, pointer));
        expectShows(s, emulator, screen, pointer, "code " + std::to_string(code) + ", pointer " + std::to_string(at));
      }
    }
  }
}

TEST(RenderedScreen, AWiderWindowWrapsNowhere) {
  run({&testing::xterm256Colour(), true, 100});
  run({&testing::xterm256Colour(), true, 100, true});
  run({&testing::vt220(), false, 100});
}

}  // namespace
}  // namespace orario
