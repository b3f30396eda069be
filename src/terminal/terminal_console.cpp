#include "terminal/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "base/failure.h"
#include "screen/attribute.h"
#include "screen/cp437.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_signals.h"

namespace orario {

namespace {

constexpr int escapeDelayMilliseconds = 25;
// Two bells closer than this sound as one.
constexpr auto bellGap = std::chrono::milliseconds(150);

// Of a blank only the background shows: blanks that differ in their
// foreground alone look alike, and need not be sent again.
bool looksAlike(const Cell& a, const Cell& b) {
  return a == b || (a.character == ' ' && b.character == ' ' &&
                    Attribute::background(a.attribute) == Attribute::background(b.attribute));
}

// A blank is sent in the colours of the cell to its left when their
// backgrounds match, which cannot be seen: a row of empty cells between
// frame lines, most of what an edit redraws, then needs no colour change.
Cell blankInLook(const Cell& cell, std::uint8_t leftAttribute) {
  if (cell.character != ' ' || Attribute::background(leftAttribute) != Attribute::background(cell.attribute)) {
    return cell;
  }
  return Cell{' ', static_cast<std::uint8_t>(leftAttribute & 0x7f)};
}

struct WindowSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const WindowSize&) const = default;
};

class TerminalConsole final : public ConsoleDevice, private MouseDriver {
 public:
  TerminalConsole() = default;
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Takes over the terminal; false when there is none that can show the grid.
  bool open();

  void bind(const ScreenBuffer& screen) override { screen_ = &screen; }
  void present() override;
  void waitForInput() override;
  void bell() override;
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardTypeAhead() override;
  bool interactive() const override { return interactive_; }
  MouseDriver& mouseDriver() override { return *this; }

 private:
  void call(MouseRegisters& registers) override;

  void startCurses();
  void setUpColours();
  bool tooSmall() const { return COLS < screenColumns || LINES < screen_->rows; }
  void drawGrid();
  void drawCell(int row, int column, const Cell& cell);
  void showNotice();
  void requestWindowSize(WindowSize size);
  void sendToTerminal(const std::string& bytes) const;

  void takeInput();
  void takeMouseEvent();
  void takeSignals();
  void onResize();
  // Waits until the terminal or a signal has something, at most timeout
  // milliseconds (-1: no bound); false when the time ran out.
  bool waitForTerminal(int timeoutMilliseconds);
  std::optional<Key> nextKey();

  TerminalSignals signals_;
  std::FILE* tty_ = nullptr;  // opened here when stdin or stdout is not the terminal
  int inputFd_ = -1;
  int outputFd_ = -1;
  SCREEN* curses_ = nullptr;
  std::string previousLocale_;
  bool interactive_ = false;
  int colourCount_ = 0;

  const ScreenBuffer* screen_ = nullptr;
  std::array<Cell, screenColumns * maxScreenRows> shown_{};
  std::uint64_t shownGeneration_ = 0;
  int shownRows_ = 0;
  bool redrawWhole_ = true;
  bool noticeShown_ = false;
  int cursorShown_ = -1;  // curs_set state; -1 until first set

  WindowSize startSize_;
  WindowSize requestedSize_;
  bool sizeRequested_ = false;

  EmulatedMouseDriver driver_{false};
  bool pressesPending_ = false;
  bool inputJustTaken_ = false;
  TerminalKeyReader keyReader_;
  std::deque<Key> keys_;
  std::optional<std::chrono::steady_clock::time_point> lastBell_;
};

bool TerminalConsole::open() {
  if (!signals_.ready()) return false;
  interactive_ = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  if (!interactive_) {
    tty_ = std::fopen("/dev/tty", "r+e");
    if (!tty_) return false;
    in = out = tty_;
  }
  inputFd_ = fileno(in);
  outputFd_ = fileno(out);

  // Curses reads and writes UTF-8 only under a UTF-8 character type.
  if (const char* locale = std::setlocale(LC_CTYPE, nullptr)) previousLocale_ = locale;
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");

  curses_ = newterm(nullptr, out, in);
  if (!curses_) return false;
  const char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) return false;
  startCurses();
  return true;
}

void TerminalConsole::startCurses() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  meta(stdscr, TRUE);
  // A refresh runs to its end even with keys waiting: the program draws
  // each change once and would not send the rest later.
  typeahead(-1);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(escapeDelayMilliseconds);
  setUpColours();
  mouseinterval(0);
  const mmask_t granted = mousemask(BUTTON1_PRESSED, nullptr);
  driver_ = EmulatedMouseDriver((granted & BUTTON1_PRESSED) != 0);
  startSize_ = {LINES, COLS};
}

void TerminalConsole::setUpColours() {
  if (!has_colors() || start_color() != OK || COLORS < 8) return;
  colourCount_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8 ? 16 : 8;
  if (colourCount_ == 8 && COLOR_PAIRS < 8 * 8) {
    colourCount_ = 0;
    return;
  }
  if (colourCount_ == 8) {
    // Pair 0 stands for light grey on black, set explicitly rather than
    // taken from whatever the terminal's own default colours are.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  } else {
    // Pair 0 is never drawn with: the reset that closes every update then
    // goes back to the terminal's own colours without setting any.
    use_default_colors();
  }
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < colourCount_; ++foreground) {
      const int pair = colourPair(foreground, background, colourCount_);
      if (pair != 0) init_pair(static_cast<short>(pair), static_cast<short>(foreground), static_cast<short>(background));
    }
  }
}

TerminalConsole::~TerminalConsole() {
  if (curses_) {
    if (!isendwin()) {
      mousemask(0, nullptr);
      curs_set(1);
      endwin();  // normal screen, the input modes found at the start, mouse reports off
    }
    const WindowSize now{LINES, COLS};
    if (sizeRequested_ && now != startSize_) {
      sendToTerminal("\033[8;" + std::to_string(startSize_.rows) + ";" + std::to_string(startSize_.columns) + "t");
    }
    delscreen(curses_);
  }
  if (tty_) std::fclose(tty_);
  if (!previousLocale_.empty()) std::setlocale(LC_CTYPE, previousLocale_.c_str());
}

void TerminalConsole::sendToTerminal(const std::string& bytes) const {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write(outputFd_, bytes.data() + sent, bytes.size() - sent);
    if (n <= 0) return;  // a terminal that is gone gets nothing more
    sent += static_cast<std::size_t>(n);
  }
}

// --- Output ---------------------------------------------------------------

void TerminalConsole::present() {
  if (!screen_) return;
  if (tooSmall()) {
    showNotice();
    return;
  }
  if (noticeShown_ || shownRows_ != screen_->rows) redrawWhole_ = true;
  noticeShown_ = false;
  if (!redrawWhole_ && screen_->generation == shownGeneration_) return;
  drawGrid();
}

void TerminalConsole::drawGrid() {
  const int rows = screen_->rows;
  if (redrawWhole_) werase(stdscr);
  for (int row = 1; row <= rows; ++row) {
    std::uint8_t leftLook = 0;
    for (int column = 1; column <= screenColumns; ++column) {
      const std::size_t index = static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
      const Cell& cell = screen_->cells[index];
      const Cell look = column > 1 ? blankInLook(cell, leftLook) : cell;
      leftLook = look.attribute;
      if (!redrawWhole_ && looksAlike(shown_[index], cell)) continue;
      drawCell(row, column, look);
      shown_[index] = cell;
    }
  }
  if (!screen_->cursorVisible && cursorShown_ != 0) {
    curs_set(0);
    cursorShown_ = 0;
  }
  if (screen_->cursorVisible) {
    wmove(stdscr, screen_->cursorRow - 1, std::min(screen_->cursorColumn, screenColumns) - 1);
  }
  wnoutrefresh(stdscr);
  doupdate();
  if (screen_->cursorVisible && cursorShown_ != 1) {
    curs_set(1);
    cursorShown_ = 1;
  }
  shownGeneration_ = screen_->generation;
  shownRows_ = rows;
  redrawWhole_ = false;
}

void TerminalConsole::drawCell(int row, int column, const Cell& cell) {
  const TerminalStyle style = terminalStyle(cell.attribute, colourCount_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  const wchar_t glyph[2] = {static_cast<wchar_t>(unicodeFromCp437(cell.character)), L'\0'};
  cchar_t shown;
  setcchar(&shown, glyph, attributes, static_cast<short>(style.pair), nullptr);
  // The bottom-right cell of a terminal just the console's size reports an
  // error (the cursor cannot move past it) but is drawn all the same.
  mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

void TerminalConsole::showNotice() {
  requestWindowSize({std::max(LINES, screen_->rows), std::max(COLS, screenColumns)});
  if (noticeShown_ && !redrawWhole_) return;
  const std::string needed = "servono 80 x " + std::to_string(screen_->rows);
  const std::string whole = "Finestra troppo piccola: " + needed;
  werase(stdscr);
  if (COLS >= static_cast<int>(whole.size())) {
    mvwaddstr(stdscr, 0, 0, whole.c_str());
  } else {
    mvwaddnstr(stdscr, 0, 0, "Finestra troppo piccola:", COLS);
    if (LINES > 1) mvwaddnstr(stdscr, 1, 0, needed.c_str(), COLS);
  }
  if (cursorShown_ != 0) {
    curs_set(0);
    cursorShown_ = 0;
  }
  wnoutrefresh(stdscr);
  doupdate();
  noticeShown_ = true;
  redrawWhole_ = false;
}

void TerminalConsole::requestWindowSize(WindowSize size) {
  // Asked once for each size: a window the user keeps small is not fought.
  if (sizeRequested_ && requestedSize_ == size) return;
  sendToTerminal("\033[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t");
  requestedSize_ = size;
  sizeRequested_ = true;
}

void TerminalConsole::bell() {
  const auto now = std::chrono::steady_clock::now();
  if (lastBell_ && now - *lastBell_ < bellGap) std::this_thread::sleep_for(bellGap - (now - *lastBell_));
  beep();
  lastBell_ = std::chrono::steady_clock::now();
}

// --- Input ----------------------------------------------------------------

void TerminalConsole::takeSignals() {
  if (signals_.take()) onResize();
}

void TerminalConsole::onResize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);  // whatever the terminal did to the old picture, draw it anew
  redrawWhole_ = true;
}

void TerminalConsole::takeInput() {
  takeSignals();
  wint_t input = 0;
  for (;;) {
    const int status = wget_wch(stdscr, &input);
    if (status == ERR) break;
    std::optional<Key> key;
    if (status == KEY_CODE_YES) {
      if (input == KEY_MOUSE) {
        takeMouseEvent();
      } else if (input == KEY_RESIZE) {
        onResize();
      } else {
        key = keyReader_.keyCode(static_cast<int>(input));
      }
    } else {
      key = keyReader_.character(static_cast<char32_t>(input));
    }
    if (key) keys_.push_back(std::move(*key));
  }
  if (std::optional<Key> key = keyReader_.inputEnded()) keys_.push_back(std::move(*key));
}

void TerminalConsole::takeMouseEvent() {
  MEVENT event;
  if (getmouse(&event) != OK) return;
  if ((event.bstate & BUTTON1_PRESSED) == 0) return;
  // While the notice stands there is no grid to press on.
  if (!screen_ || tooSmall()) return;
  if (event.x < 0 || event.x >= screenColumns || event.y < 0 || event.y >= screen_->rows) return;
  driver_.recordPress(0, event.x + 1, event.y + 1);
  pressesPending_ = true;
}

bool TerminalConsole::waitForTerminal(int timeoutMilliseconds) {
  pollfd watched[2] = {{inputFd_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeoutMilliseconds);
  if (ready == 0) return false;
  if (ready < 0) return true;  // interrupted: look again
  // The terminal hung up without a signal saying so: nobody is left to type.
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (watched[0].revents & POLLIN) == 0) {
    throw ProgramEnd{128 + SIGHUP, ""};
  }
  return true;
}

std::optional<Key> TerminalConsole::nextKey() {
  if (keys_.empty()) return std::nullopt;
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void TerminalConsole::waitForInput() {
  takeInput();
  // With nothing pending the program sleeps until the terminal or a signal
  // has something: nothing in it happens without input, and an idle program
  // that woke up on a timer would cost CPU for nothing. A resize taken just
  // now must reach the screen first, at the next present.
  if (keys_.empty() && !pressesPending_ && !redrawWhole_ && waitForTerminal(-1)) takeInput();
  inputJustTaken_ = true;
}

std::optional<Key> TerminalConsole::pollKey() {
  // The wait has just taken all input; later polls look again.
  if (keys_.empty() && !inputJustTaken_) takeInput();
  inputJustTaken_ = false;
  return nextKey();
}

Key TerminalConsole::waitKey() {
  for (;;) {
    present();
    takeInput();
    if (std::optional<Key> key = nextKey()) return *key;
    if (!redrawWhole_) waitForTerminal(-1);  // a resize just taken is drawn first
  }
}

void TerminalConsole::discardTypeAhead() {
  takeInput();  // everything the terminal had; presses among it still count
  keys_.clear();
}

void TerminalConsole::call(MouseRegisters& registers) {
  if (registers.ax == mouseFunction::pressCount) {
    // Only what has arrived: the wait at the top of the pass took it, and
    // the query never waits itself.
    if (!inputJustTaken_) takeInput();
    pressesPending_ = false;
    inputJustTaken_ = true;
  }
  driver_.call(registers);
}

}  // namespace

std::unique_ptr<ConsoleDevice> openTerminalConsole() {
  auto console = std::make_unique<TerminalConsole>();
  if (!console->open()) return nullptr;
  return console;
}

}  // namespace orario
