#include "terminal/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/failure.h"
#include "mouse/mouse.h"
#include "terminal/input_parser.h"
#include "terminal/key_queue.h"
#include "terminal/keyboard_pointer.h"
#include "terminal/line_drawing_rule.h"
#include "terminal/locale_charset.h"
#include "terminal/screen_renderer.h"
#include "terminal/size_notice.h"
#include "terminal/terminal_key_strings.h"
#include "terminal/terminal_setup.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminfo_entry.h"
#include "terminal/terminfo_lookup.h"

namespace orario {

namespace {

using Clock = std::chrono::steady_clock;

// Two bells closer than this sound as one: a bell that comes sooner waits
// its turn in the wait, and more than a pair waiting are one too many to hear.
constexpr auto bellGap = std::chrono::milliseconds(150);
constexpr int maxWaitingBells = 2;
constexpr std::string_view mouseOn = "\033[?1000h\033[?1006h";
constexpr std::string_view mouseOff = "\033[?1006l\033[?1000l";
// Cancels an escape sequence a fault may have cut short, so that what
// follows it is read from its start.
constexpr std::string_view cancelSequence = "\x18";
// How long the bytes that put the terminal back wait for room once an
// ending signal has come: a terminal that takes nothing must not keep the
// program from ending.
constexpr auto leaveGrace = std::chrono::milliseconds(500);

struct WindowSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const WindowSize&) const = default;
};

std::string windowRequest(WindowSize size) {
  return "\033[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

[[noreturn]] void terminalGone() { throw ProgramEnd{128 + SIGHUP, ""}; }

class TerminalConsole final : public ConsoleDevice, private MouseDevice, private InputSink {
 public:
  // Written out, not defaulted: make_unique would otherwise zero all of the
  // object first, the renderer's room included, before a member is built.
  TerminalConsole() {}
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // False when the program has no terminal; throws ProgramEnd{1} for one
  // that cannot show the grid.
  bool open();

  void bind(const ScreenBuffer& screen) override { screen_ = &screen; }
  void present() override;
  void waitForInput() override;
  void bell() override;
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardTypeAhead() override;
  bool interactive() const override { return interactive_; }
  MouseDevice& mouse() override { return *this; }

 private:
  bool reset() override;
  void showPointer() override { presses_.show(); }
  void hidePointer() override { presses_.hide(); }
  ButtonPresses takePresses(MouseButton button) override;
  void onKey(Key key) override;
  void onPress(MousePress press) override;

  void loadTerminfo();
  void openWriter();
  void takeOver();
  void giveBack();
  void giveBackAfterSignal();
  std::string leaveBytes();
  void keepFaultRestoreUpToDate();
  // Every byte, waiting for the terminal as long as it takes; an ending
  // signal, before or during the wait, throws ProgramEnd{128 + signal}
  // instead, so that nothing reaches the terminal before the work is kept.
  void send(std::string_view bytes);
  void leaveIfSignalled() const;
  void waitUntilWritable();
  // As many bytes as the terminal takes within the grace; never throws.
  void sendWithin(std::string_view bytes, std::chrono::milliseconds grace) const;
  void ringWaitingBell();

  // The one wait: until `ready` holds, reading the terminal and taking the
  // signals as they come.
  void waitUntil(bool (TerminalConsole::*ready)() const);
  // Not while bytes are held: an Esc at the end of a read may be the key,
  // and a press read with it is then the pass's too, to be dropped with it.
  bool passReady() const { return (!keys_.empty() || leftPressPending_ || pictureStale()) && !parser_->deadline(); }
  bool keyReady() const { return !keys_.empty() || pictureStale(); }
  void readTerminal();
  void takeSignals();
  void readWindowSize();
  void takePointerKeys();
  void typingALine(bool line);

  int rows() const { return screen_ ? screen_->rows : 25; }
  bool tooSmall() const { return window_.columns < screenColumns || window_.rows < rows(); }
  // What the terminal shows is not what it should: a resize, the pointer moved.
  bool pictureStale() const {
    return screen_ != nullptr && (tooSmall() ? !noticeShown_ : !gridShown_ || pointerCell() != shownPointer_);
  }
  std::optional<CellPosition> pointerCell() const;
  void requestWindowSize(WindowSize size);

  TerminalSignals signals_;
  // The terminal as read and as written: standard input and output, or
  // /dev/tty opened for both when either is not the terminal.
  int in_ = -1;
  int out_ = -1;
  bool ownFd_ = false;
  // Where the bytes go: the terminal opened once more, without blocking, so
  // that a terminal nobody reads holds up no signal (the file status of
  // standard output is the shell's too, and is left alone); out_ itself
  // when no such opening can be had.
  int writer_ = -1;
  bool ownWriter_ = false;
  // Taken while a write waited for the terminal; acted on at the next wait.
  TerminalSignals::Taken held_;
  bool interactive_ = false;
  termios found_{};
  bool takenOver_ = false;
  std::string faultLeave_;

  std::optional<ScreenRenderer> renderer_;
  std::string update_;  // the bytes of the last update, its room kept for the next
  std::optional<InputParser> parser_;
  KeyQueue keys_;
  PressCounter presses_{true};
  bool mouseReports_ = false;
  bool leftPressPending_ = false;
  CellPosition pointer_;
  // While a line is typed every key is the line's; otherwise the pointer keys
  // work the pointer as they come, as a mouse moves its own.
  bool typingLine_ = false;
  // Drawn only without mouse reports, or once a pointer key has moved it:
  // a terminal with a mouse shows its own pointer.
  bool pointerCellWanted_ = false;

  const ScreenBuffer* screen_ = nullptr;
  bool gridShown_ = false;
  bool noticeShown_ = false;
  std::uint64_t shownGeneration_ = 0;
  std::optional<CellPosition> shownPointer_;

  WindowSize window_;
  // Under tmux, whose status line takes a row of the window.
  bool insideTmux_ = false;
  WindowSize startWindow_;
  WindowSize requestedWindow_;
  bool windowRequested_ = false;
  std::optional<Clock::time_point> lastBell_;
  int waitingBells_ = 0;
};

bool TerminalConsole::open() {
  if (!signals_.ready()) return false;
  interactive_ = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (interactive_) {
    in_ = STDIN_FILENO;
    out_ = STDOUT_FILENO;
  } else {
    in_ = out_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (in_ < 0) return false;
    ownFd_ = true;
  }
  if (tcgetattr(in_, &found_) != 0) return false;
  openWriter();
  loadTerminfo();
  readWindowSize();
  startWindow_ = window_;
  const char* tmux = std::getenv("TMUX");
  insideTmux_ = tmux != nullptr && *tmux != '\0';
  pointer_ = centredPointer(rows());
  takeOver();
  return true;
}

void TerminalConsole::loadTerminfo() {
  const char* term = std::getenv("TERM");
  const bool known = loadTerminfoEntry(term, out_);
  if (known) {
    const TerminfoLookup lookup = systemTerminfo();
    const bool utf8 = localeIsUtf8();
    OutputCapabilities caps = outputCapabilities(lookup);
    GlyphTable glyphs = glyphTable(caps, utf8, inLocaleCharset, terminalDrawsLineDrawingSetInUtf8(term));
    renderer_.emplace(std::move(caps), std::move(glyphs));
    parser_.emplace(InputSettings{.keyStrings = terminalKeyStrings(lookup.string),
                                  .decode = utf8 ? CharacterDecoder(decodeUtf8Character) : localeDecoder(),
                                  .escapeDelay = escapeDelay(std::getenv("ESCDELAY"))});
    mouseReports_ = terminalHasMouse(term, lookup.string("kmous"));
    pointerCellWanted_ = !mouseReports_;
    releaseTerminfoEntry();
  }
  if (const std::optional<std::string> refusal = terminalRefusal(term, known, known && renderer_->canDraw())) {
    throw ProgramEnd{1, *refusal};
  }
}

TerminalConsole::~TerminalConsole() {
  if (takenOver_) {
    try {
      giveBack();
    } catch (const ProgramEnd&) {
      giveBackAfterSignal();
    }
  }
  if (ownWriter_) close(writer_);
  if (ownFd_) close(in_);
}

void TerminalConsole::openWriter() {
  writer_ = out_;
  const char* name = ttyname(out_);
  if (name == nullptr) return;
  const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  // The same terminal, not whatever has that name now.
  struct stat opened{};
  struct stat terminal{};
  if (fstat(fd, &opened) != 0 || fstat(out_, &terminal) != 0 || opened.st_rdev != terminal.st_rdev) {
    close(fd);
    return;
  }
  writer_ = fd;
  ownWriter_ = true;
}

void TerminalConsole::takeOver() {
  readWindowSize();
  const termios raw = rawSettings(found_);
  tcsetattr(in_, TCSADRAIN, &raw);
  takenOver_ = true;  // from here on, whatever comes, the terminal is given back
  // What leave() sends does not depend on what the screen shows: kept for
  // a fault's handler. enter() starts afresh after it.
  faultLeave_ = renderer_->leave();
  gridShown_ = noticeShown_ = false;
  keepFaultRestoreUpToDate();
  std::string bytes = renderer_->enter();
  if (mouseReports_) bytes += mouseOn;
  send(bytes);
}

std::string TerminalConsole::leaveBytes() {
  std::string bytes = mouseReports_ ? std::string(mouseOff) : std::string();
  bytes += emptyScreenBeforeLeaving(renderer_->capabilities(), window_.rows);
  bytes += renderer_->leave();
  if (windowRequested_ && window_ != startWindow_) bytes += windowRequest(startWindow_);
  return bytes;
}

void TerminalConsole::giveBack() {
  send(leaveBytes());
  // The settings wait for the bytes before them to be sent; not for ever
  // once an ending signal has come.
  while (tcsetattr(in_, TCSADRAIN, &found_) != 0 && errno == EINTR) leaveIfSignalled();
  takenOver_ = false;
  signals_.setRestore(writer_, nullptr, "");
}

void TerminalConsole::giveBackAfterSignal() {
  // The terminal may be one nobody reads any more, the very reason for the
  // signal perhaps: nothing waits on it. What it has not yet shown of the
  // screen is dropped, as the screen is left anyway, so that the bytes that
  // put it back, and the lines main writes after them, find room; the
  // sequence the drop may have cut short is cancelled first.
  tcflush(out_, TCOFLUSH);
  sendWithin(std::string(cancelSequence) + leaveBytes(), leaveGrace);
  tcsetattr(in_, TCSANOW, &found_);
  takenOver_ = false;
  signals_.setRestore(writer_, nullptr, "");
}

void TerminalConsole::keepFaultRestoreUpToDate() {
  std::string bytes(cancelSequence);
  if (mouseReports_) bytes += mouseOff;
  bytes += emptyScreenBeforeLeaving(renderer_->capabilities(), window_.rows);
  bytes += faultLeave_;
  if (windowRequested_ && requestedWindow_ != startWindow_) bytes += windowRequest(startWindow_);
  signals_.setRestore(writer_, &found_, bytes);
}

void TerminalConsole::send(std::string_view bytes) {
  while (!bytes.empty()) {
    leaveIfSignalled();
    const ssize_t n = write(writer_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      waitUntilWritable();
    } else if (n == 0 || errno != EINTR) {
      return;  // a terminal that is gone gets nothing more; the next wait sees it
    }
  }
}

void TerminalConsole::leaveIfSignalled() const {
  if (const int signal = signals_.endingSignal()) throw ProgramEnd{128 + signal, ""};
}

void TerminalConsole::waitUntilWritable() {
  // Woken by the signal pipe too: take() throws for an ending signal, and
  // keeps the others for the next wait.
  pollfd watched[2] = {{writer_, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
  if (poll(watched, 2, -1) > 0 && watched[1].revents != 0) held_ |= signals_.take();
}

void TerminalConsole::sendWithin(std::string_view bytes, std::chrono::milliseconds grace) const {
  const Clock::time_point deadline = Clock::now() + grace;
  while (!bytes.empty()) {
    // Asked first, so that a terminal written through out_ does not block either.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd watched{writer_, POLLOUT, 0};
    const int ready = poll(&watched, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (watched.revents & POLLOUT) == 0) return;
    const ssize_t n = write(writer_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      return;
    }
  }
}

void TerminalConsole::readWindowSize() {
  winsize size{};
  if (ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    window_ = {size.ws_row, size.ws_col};
  } else if (window_.rows == 0) {
    window_ = {24, 80};  // a line with no size of its own: the classic terminal
  }
}

// --- Output ---------------------------------------------------------------

void TerminalConsole::present() {
  if (!screen_ || !takenOver_) return;
  if (tooSmall()) {
    requestWindowSize({std::max(window_.rows, screen_->rows), std::max(window_.columns, screenColumns)});
    if (!noticeShown_) send(renderer_->notice(sizeNotice(window_.rows, window_.columns, screen_->rows, insideTmux_)));
    noticeShown_ = true;
    gridShown_ = false;
    return;
  }
  noticeShown_ = false;
  const std::optional<CellPosition> pointer = pointerCell();
  if (gridShown_ && screen_->generation == shownGeneration_ && pointer == shownPointer_) return;
  update_.clear();
  renderer_->update(update_, *screen_, pointer);
  send(update_);
  gridShown_ = true;
  shownGeneration_ = screen_->generation;
  shownPointer_ = pointer;
}

std::optional<CellPosition> TerminalConsole::pointerCell() const {
  if (!pointerCellWanted_ || !presses_.pointerVisible()) return std::nullopt;
  return CellPosition{int16(std::min(int(pointer_.row), rows())), pointer_.column};
}

void TerminalConsole::requestWindowSize(WindowSize size) {
  // Asked once for each size: a window the user keeps small is not fought.
  if (windowRequested_ && requestedWindow_ == size) return;
  send(windowRequest(size));
  requestedWindow_ = size;
  windowRequested_ = true;
  keepFaultRestoreUpToDate();
}

void TerminalConsole::bell() {
  if (waitingBells_ == 0 && (!lastBell_ || Clock::now() - *lastBell_ >= bellGap)) {
    ++waitingBells_;
    ringWaitingBell();
  } else if (waitingBells_ < maxWaitingBells) {
    ++waitingBells_;
  }
}

void TerminalConsole::ringWaitingBell() {
  if (waitingBells_ == 0 || (lastBell_ && Clock::now() - *lastBell_ < bellGap)) return;
  const std::string& bel = renderer_->capabilities().bel;
  send(bel.empty() ? std::string_view("\a") : std::string_view(bel));
  lastBell_ = Clock::now();
  --waitingBells_;
}

// --- Input ----------------------------------------------------------------

void TerminalConsole::waitUntil(bool (TerminalConsole::*ready)() const) {
  ringWaitingBell();
  for (;;) {
    if (held_.any()) takeSignals();  // those that came while a write waited for the terminal
    if ((this->*ready)()) return;
    // Woken in time for the end of an escape delay and for a waiting bell.
    std::optional<Clock::time_point> deadline = parser_->deadline();
    if (waitingBells_ > 0 && (!deadline || *lastBell_ + bellGap < *deadline)) deadline = *lastBell_ + bellGap;
    int timeout = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    pollfd watched[2] = {{in_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
    const int ready = poll(watched, 2, timeout);
    if (ready < 0 && errno != EINTR) terminalGone();
    if (ready > 0 && watched[1].revents != 0) takeSignals();
    if (ready > 0 && (watched[0].revents & POLLIN) != 0) {
      readTerminal();
    } else if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      // The terminal went away and no hang-up signal said so.
      terminalGone();
    }
    // Only a wait that ran out decides what is held: bytes found waiting are read first.
    if (ready == 0) parser_->expire(Clock::now(), *this);
    ringWaitingBell();
  }
}

void TerminalConsole::waitForInput() { waitUntil(&TerminalConsole::passReady); }

void TerminalConsole::readTerminal() {
  char bytes[4096];
  const ssize_t n = read(in_, bytes, sizeof bytes);
  if (n > 0) {
    // Bytes found waiting came no later than now, and perhaps long before: a
    // wake-up that a busy machine made late, or a pass that took long, must
    // not part a sequence whose rest was already there. They count as come
    // in time.
    Clock::time_point arrival = Clock::now();
    if (const std::optional<Clock::time_point> deadline = parser_->deadline(); deadline && arrival >= *deadline) {
      arrival = *deadline - Clock::duration(1);
    }
    parser_->feed(std::string_view(bytes, static_cast<std::size_t>(n)), arrival, *this);
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    terminalGone();  // end of input, or an error: nobody is left to type
  }
}

void TerminalConsole::takeSignals() {
  TerminalSignals::Taken taken = signals_.take();
  taken |= std::exchange(held_, {});
  if (taken.stopped && !taken.continued) {
    giveBack();
    signals_.stopNow();
    taken = signals_.take();  // the continue that woke the program
    takeOver();
  } else if (taken.continued) {
    // Whoever had the terminal meanwhile may have changed it.
    takeOver();
  }
  if (taken.resized) {
    readWindowSize();
    renderer_->invalidate();
    gridShown_ = noticeShown_ = false;
    keepFaultRestoreUpToDate();  // its cursor goes to the window's new bottom row
  }
}

void TerminalConsole::onPress(MousePress press) {
  // While the notice stands there is no grid to press on.
  if (!screen_ || tooSmall() || press.cell.column > screenColumns || press.cell.row > screen_->rows) return;
  pointer_ = press.cell;
  if (mouseReports_) pointerCellWanted_ = false;
  presses_.record(press);
  if (press.button == MouseButton::left) leftPressPending_ = true;
}

void TerminalConsole::onKey(Key key) {
  if (!typingLine_) {
    if (movesPointer(key)) {
      movePointer(pointer_, key, rows());
      pointerCellWanted_ = true;
      return;
    }
    // Not at a pointer nobody can see: then they are plain keys.
    if (pressesAtPointer(key) && pointerCellWanted_) {
      presses_.record(MousePress(MouseButton::left, pointer_));
      leftPressPending_ = true;
      return;
    }
  }
  keys_.push(std::move(key));
}

void TerminalConsole::takePointerKeys() {
  // Left from a line typed at a prompt: they move the pointer now.
  while (const Key* key = keys_.front()) {
    if (!movesPointer(*key)) return;
    movePointer(pointer_, *key, rows());
    pointerCellWanted_ = true;
    keys_.take();
  }
}

void TerminalConsole::typingALine(bool line) {
  typingLine_ = line;
  keys_.setCapacity(line ? KeyQueue::lineBuffer : KeyQueue::keyboardBuffer);
}

bool TerminalConsole::reset() {
  pointer_ = centredPointer(rows());
  leftPressPending_ = false;
  return presses_.reset();
}

ButtonPresses TerminalConsole::takePresses(MouseButton button) {
  // Only what has arrived: the wait at the top of the pass read it.
  takePointerKeys();
  if (button == MouseButton::left) leftPressPending_ = false;
  return presses_.take(button);
}

std::optional<Key> TerminalConsole::pollKey() {
  typingALine(false);
  // The pointer keys are the mouse query's, never the pass's key.
  return keys_.takeFirst([](const Key& key) { return !movesPointer(key); });
}

Key TerminalConsole::waitKey() {
  typingALine(true);
  for (;;) {
    present();
    if (std::optional<Key> key = keys_.take()) return *key;
    waitUntil(&TerminalConsole::keyReady);
  }
}

void TerminalConsole::discardTypeAhead() {
  pollfd watched{in_, POLLIN, 0};
  if (poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0) readTerminal();
  keys_.clear();  // presses among what was read still count
}

}  // namespace

std::unique_ptr<ConsoleDevice> openTerminalConsole() {
  auto console = std::make_unique<TerminalConsole>();
  if (!console->open()) return nullptr;
  return console;
}

}  // namespace orario
