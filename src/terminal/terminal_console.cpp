// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/terminal_console.h"

#include <poll.h>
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
#include "screen/layout.h"
#include "terminal/bell_pacing.h"
#include "terminal/input_parser.h"
#include "terminal/key_queue.h"
#include "terminal/keyboard_pointer.h"
#include "terminal/line_drawing_rule.h"
#include "terminal/locale_charset.h"
#include "terminal/presented_screen.h"
#include "terminal/screen_renderer.h"
#include "terminal/terminal_key_strings.h"
#include "terminal/terminal_line.h"
#include "terminal/terminal_setup.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_window.h"
#include "terminal/terminfo_entry.h"
#include "terminal/terminfo_lookup.h"

namespace orario {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view mouseOn = "\033[?1000h\033[?1006h";
constexpr std::string_view mouseOff = "\033[?1006l\033[?1000l";
// Cancels an escape sequence a fault may have cut short, so that what
// follows it is read from its start.
constexpr std::string_view cancelSequence = "\x18";
// How long the bytes that put the terminal back wait for room once an
// ending signal has come: a terminal that takes nothing must not keep the
// program from ending.
constexpr auto leaveGrace = std::chrono::milliseconds(500);

[[noreturn]] void terminalGone() { throw ProgramEnd{128 + SIGHUP, ""}; }

bool insideTmux() {
  const char* tmux = std::getenv("TMUX");
  return tmux != nullptr && *tmux != '\0';
}

// The console is an assembly of its parts: the line to the terminal, the
// window and its requests, what was presented, the bell's pacing and the
// keyboard pointer, joined by the one wait, the renderer and the parser.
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
  std::string characterBytes(char32_t character) const override { return inLocaleCharset(character); }
  bool interactive() const override { return line_.interactive(); }
  void leaveTurnKeys(bool leave) override { pointer_.leaveTurnKeys(leave); }
  MouseDevice& mouse() override { return *this; }

 private:
  bool reset() override;
  void showPointer() override { presses_.show(); }
  void hidePointer() override { presses_.hide(); }
  Press takePresses(MouseButton button) override;
  void onKey(Key key) override;
  void onPress(MousePress press) override;

  void loadTerminfo();
  void takeOver();
  void giveBack();
  void giveBackAfterSignal();
  std::string leaveBytes();
  void keepFaultRestoreUpToDate();
  void ring();

  // The one wait: until `ready` holds, reading the terminal and taking the
  // signals as they come.
  void waitUntil(bool (TerminalConsole::*ready)() const);
  // Not while bytes are held: an Esc at the end of a read may be the key,
  // and a press read with it is then the pass's too, to be dropped with it.
  bool passReady() const { return (!keys_.empty() || leftPressPending_ || pictureStale()) && !parser_->deadline(); }
  bool keyReady() const { return !keys_.empty() || pictureStale(); }
  void readTerminal();
  void takeSignals();
  void readWindowSize() { window_.resized(windowSizeOf(line_.output())); }
  void takePointerKeys();
  void typingALine(bool line);

  int rows() const { return screen_ ? screen_->rows : layout::shortConsoleRows; }
  bool tooSmall() const { return window_.tooSmall(rows(), screenColumns); }
  // What the terminal shows is not what it should: a resize, the pointer moved.
  bool pictureStale() const {
    return screen_ != nullptr && (tooSmall() ? !presented_.noticeShown() : !presented_.gridShowsPointer(pointerCell()));
  }
  std::optional<CellPosition> pointerCell() const { return pointer_.drawnCell(rows(), presses_.pointerVisible()); }

  TerminalSignals signals_;
  TerminalLine line_{signals_};
  bool takenOver_ = false;
  std::string faultLeave_;

  std::optional<ScreenRenderer> renderer_;
  std::string update_;  // the bytes of the last update, its room kept for the next
  std::optional<InputParser> parser_;
  KeyQueue keys_;
  PressCounter presses_{true};
  bool mouseReports_ = false;
  bool leftPressPending_ = false;
  KeyboardPointer pointer_;

  const ScreenBuffer* screen_ = nullptr;
  PresentedScreen presented_;
  TerminalWindow window_{insideTmux()};
  BellPacing bells_;
};

bool TerminalConsole::open() {
  if (!signals_.ready() || !line_.open()) return false;
  loadTerminfo();
  readWindowSize();
  window_.keepAsStart();
  pointer_ = KeyboardPointer(mouseReports_, rows());
  takeOver();
  return true;
}

void TerminalConsole::loadTerminfo() {
  const char* term = std::getenv("TERM");
  const bool known = loadTerminfoEntry(term, line_.output());
  if (known) {
    const TerminfoLookup lookup = systemTerminfo();
    const bool utf8 = localeIsUtf8();
    OutputCapabilities caps = outputCapabilities(lookup);
    if (blinkUnseen(term, std::getenv("ALACRITTY_WINDOW_ID"), std::getenv("ORARIO_BLINK"))) caps.blink.clear();
    GlyphTable glyphs = glyphTable(caps, utf8, inLocaleCharset, terminalDrawsLineDrawingSetInUtf8(term));
    renderer_.emplace(std::move(caps), std::move(glyphs));
    parser_.emplace(InputSettings{.keyStrings = terminalKeyStrings(lookup.string),
                                  .decode = utf8 ? CharacterDecoder(decodeUtf8Character) : localeDecoder(),
                                  .erase = eraseCharacter(line_.foundModes()),
                                  .escapeDelay = escapeDelay(std::getenv("ESCDELAY"))});
    mouseReports_ = terminalHasMouse(term, lookup.string("kmous"), std::getenv("STY"));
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
}

void TerminalConsole::takeOver() {
  readWindowSize();
  line_.setRaw();
  takenOver_ = true;  // from here on, whatever comes, the terminal is given back
  // What leave() sends does not depend on what the screen shows: kept for
  // a fault's handler. enter() starts afresh after it.
  faultLeave_ = renderer_->leave();
  presented_.forget();
  keepFaultRestoreUpToDate();
  std::string bytes = renderer_->enter();
  if (mouseReports_) bytes += mouseOn;
  line_.send(bytes);
}

std::string TerminalConsole::leaveBytes() {
  std::string bytes = mouseReports_ ? std::string(mouseOff) : std::string();
  bytes += emptyScreenBeforeLeaving(renderer_->capabilities(), window_.size().rows);
  bytes += renderer_->leave();
  bytes += window_.backToStart();
  return bytes;
}

void TerminalConsole::giveBack() {
  line_.send(leaveBytes());
  line_.restoreModes();
  takenOver_ = false;
  signals_.setRestore(line_.writer(), nullptr, "");
}

void TerminalConsole::giveBackAfterSignal() {
  // The terminal may be one nobody reads any more, the very reason for the
  // signal perhaps: nothing waits on it. What it has not yet shown of the
  // screen is dropped, as the screen is left anyway, so that the bytes that
  // put it back, and the lines main writes after them, find room; the
  // sequence the drop may have cut short is cancelled first.
  line_.dropUnsent();
  line_.sendWithin(std::string(cancelSequence) + leaveBytes(), leaveGrace);
  line_.restoreModesNow();
  takenOver_ = false;
  signals_.setRestore(line_.writer(), nullptr, "");
}

void TerminalConsole::keepFaultRestoreUpToDate() {
  std::string bytes(cancelSequence);
  if (mouseReports_) bytes += mouseOff;
  bytes += emptyScreenBeforeLeaving(renderer_->capabilities(), window_.size().rows);
  bytes += faultLeave_;
  bytes += window_.backToStartAfterFault();
  signals_.setRestore(line_.writer(), &line_.foundModes(), bytes);
}

// --- Output ---------------------------------------------------------------

void TerminalConsole::present() {
  if (!screen_ || !takenOver_) return;
  if (tooSmall()) {
    if (const std::optional<std::string> request = window_.requestRoom(screen_->rows, screenColumns)) {
      line_.send(*request);
      keepFaultRestoreUpToDate();
    }
    if (!presented_.noticeShown()) line_.send(renderer_->notice(window_.notice(screen_->rows)));
    presented_.noticeSent();
    return;
  }
  presented_.noticeGone();
  const std::optional<CellPosition> pointer = pointerCell();
  if (presented_.gridShows(screen_->generation, pointer)) return;
  update_.clear();
  renderer_->update(update_, *screen_, pointer);
  line_.send(update_);
  presented_.gridSent(screen_->generation, pointer);
}

void TerminalConsole::bell() {
  if (bells_.ask(Clock::now())) ring();
}

void TerminalConsole::ring() {
  const std::string& bel = renderer_->capabilities().bel;
  line_.send(bel.empty() ? std::string_view("\a") : std::string_view(bel));
  bells_.rang(Clock::now());
}

// --- Input ----------------------------------------------------------------

void TerminalConsole::waitUntil(bool (TerminalConsole::*ready)() const) {
  if (bells_.takeDue(Clock::now())) ring();
  for (;;) {
    if (line_.signalsHeld()) takeSignals();  // those that came while a write waited for the terminal
    if ((this->*ready)()) return;
    // Woken in time for the end of an escape delay and for a waiting bell.
    std::optional<Clock::time_point> deadline = parser_->deadline();
    if (const std::optional<Clock::time_point> bell = bells_.nextTurn(); bell && (!deadline || *bell < *deadline)) {
      deadline = bell;
    }
    int timeout = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    pollfd watched[2] = {{line_.input(), POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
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
    if (bells_.takeDue(Clock::now())) ring();
  }
}

void TerminalConsole::waitForInput() { waitUntil(&TerminalConsole::passReady); }

void TerminalConsole::readTerminal() {
  char bytes[4096];
  const ssize_t n = line_.read(bytes, sizeof bytes);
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
  taken |= line_.takeHeld();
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
    presented_.forget();
    keepFaultRestoreUpToDate();  // its cursor goes to the window's new bottom row
  }
}

void TerminalConsole::onPress(MousePress press) {
  // While the notice stands there is no grid to press on.
  if (!screen_ || tooSmall() || press.cell.column > screenColumns || press.cell.row > screen_->rows) return;
  pointer_.pressedAt(press.cell);
  presses_.record(press);
  if (press.button == MouseButton::left) leftPressPending_ = true;
}

void TerminalConsole::onKey(Key key) {
  // While the notice stands nothing of the editor shows, and no key acts
  // on it unseen: keys go as presses do. Esc at the editor still counts: a
  // window that cannot grow leaves no other way out, it ends at once when
  // nothing would be lost, and else its question waits, its answer typed
  // only once the editor shows.
  if (screen_ && tooSmall() && (pointer_.typingLine() || !key.is(KeyName::escape))) return;
  switch (pointer_.take(key, rows())) {
    case KeyboardPointer::KeyUse::moved:
      return;
    case KeyboardPointer::KeyUse::pressed:
      presses_.record(MousePress(MouseButton::left, pointer_.cell()));
      leftPressPending_ = true;
      return;
    case KeyboardPointer::KeyUse::none:
      keys_.push(key);
      return;
  }
}

void TerminalConsole::takePointerKeys() {
  // Left from a line typed at a prompt: they move the pointer now.
  while (const Key* key = keys_.front()) {
    if (!pointer_.takeLeftOver(*key, rows())) return;
    keys_.take();
  }
}

void TerminalConsole::typingALine(bool line) {
  pointer_.typingALine(line);
  keys_.setCapacity(line ? KeyQueue::lineBuffer : KeyQueue::keyboardBuffer);
}

bool TerminalConsole::reset() {
  pointer_.reset(rows());
  leftPressPending_ = false;
  return presses_.reset();
}

Press TerminalConsole::takePresses(MouseButton button) {
  // Only what has arrived: the wait at the top of the pass read it.
  takePointerKeys();
  if (button == MouseButton::left) leftPressPending_ = false;
  return presses_.take(button);
}

std::optional<Key> TerminalConsole::pollKey() {
  typingALine(false);
  // The pointer keys are the mouse query's, never the pass's key.
  return keys_.takeFirst([this](const Key& key) { return !pointer_.pointerKey(key); });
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
  pollfd watched{line_.input(), POLLIN, 0};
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
