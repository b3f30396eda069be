// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "screen/cp437.h"

namespace orario::e2e {

const std::string threeCourses =
    "Num Anni, Num; Ore; \r\n"
    "3,5\r\n"
    "Numero Corsi\r\n"
    " 3 \r\n"
    "Den, Cur A, Cur B, Num Ore, Colore\r\n"
    "\"ITA\",1,1,6,14\r\n"
    "\"MAT\",2,0,4,11\r\n"
    "\"ING\",3,0,3,10\r\n"
    "\r\n";  // no "&&": no cells placed

namespace {

int paletteIndex(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

// In the child that forkpty made the session leader: stays as that leader,
// ignoring SIGHUP, and returns in a child of its own that goes on to run the
// program with the default SIGHUP action. The leader then ends as the
// program did.
void runUnderSessionLeaderIgnoringHangUp() {
  const pid_t program = fork();
  if (program < 0) _exit(126);
  if (program == 0) return;
  signal(SIGHUP, SIG_IGN);
  int status = 0;
  while (waitpid(program, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
}

// In the child that forkpty made the session leader: a shell with job
// control. It puts the program in a process group of its own in the
// foreground and returns in the program's process; it then follows the
// program: takes the terminal back while it is stopped, hands it over again
// and continues it on SIGUSR1, and ends as the program did.
void runAsJobOfAShell() {
  termios cooked{};
  tcgetattr(STDIN_FILENO, &cooked);
  signal(SIGTTOU, SIG_IGN);
  signal(SIGTTIN, SIG_IGN);
  signal(SIGTSTP, SIG_IGN);
  sigset_t resume;
  sigemptyset(&resume);
  sigaddset(&resume, SIGUSR1);
  sigprocmask(SIG_BLOCK, &resume, nullptr);
  const pid_t program = fork();
  if (program < 0) _exit(126);
  if (program == 0) {
    setpgid(0, 0);
    while (tcgetpgrp(STDIN_FILENO) != getpid()) usleep(1000);
    // What the shell ignored and blocked is not the program's.
    signal(SIGTTOU, SIG_DFL);
    signal(SIGTTIN, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
    sigprocmask(SIG_UNBLOCK, &resume, nullptr);
    return;
  }
  setpgid(program, program);
  tcsetpgrp(STDIN_FILENO, program);
  for (;;) {
    int status = 0;
    if (waitpid(program, &status, WUNTRACED) < 0) continue;
    if (WIFSTOPPED(status)) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
      tcsetattr(STDIN_FILENO, TCSADRAIN, &cooked);
      const std::string_view notice = "\r\n[1]+ Fermato orario\r\n";
      if (write(STDOUT_FILENO, notice.data(), notice.size()) < 0) _exit(126);
      int ignored = 0;
      sigwait(&resume, &ignored);
      tcsetpgrp(STDIN_FILENO, program);
      kill(-program, SIGCONT);
      continue;
    }
    if (WIFSIGNALED(status)) {
      signal(WTERMSIG(status), SIG_DFL);
      raise(WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
  }
}

}  // namespace

TerminalRun::TerminalRun(RunOptions options) : options_(std::move(options)) {
  char pattern[] = "/tmp/orario-e2e-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  const std::string workDirectory = this->workDirectory();
  if (!options_.startIn) {
    std::filesystem::create_directory(workDirectory);
    if (options_.courseFile) writeFile(workDirectory + "/CORSI.INP", *options_.courseFile);
    if (options_.user) {
      // Reachable by that user, and theirs to work in.
      chmod(directory_.c_str(), 0711);
      if (chown(workDirectory.c_str(), options_.user->first, options_.user->second) != 0 ||
          (options_.courseFile &&
           chown((workDirectory + "/CORSI.INP").c_str(), options_.user->first, options_.user->second) != 0)) {
        throw std::runtime_error("cannot give the run's folder to another user");
      }
    }
  }
  const std::string errorFile = directory_ + "/stderr";

  rows_ = options_.rows;
  columns_ = options_.columns;
  terminal_ = vterm_new(rows_, columns_);
  vterm_set_utf8(terminal_, options_.locale.find("UTF-8") != std::string::npos ? 1 : 0);
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp property, VTermValue* value, void* self) {
      const VTermValueType type = vterm_get_prop_type(property);
      const int number = type == VTERM_VALUETYPE_BOOL ? value->boolean : type == VTERM_VALUETYPE_INT ? value->number : 0;
      static_cast<TerminalRun*>(self)->onProperty(property, number);
      return 1;
    };
    c.bell = [](void* self) {
      ++static_cast<TerminalRun*>(self)->bells_;
      return 1;
    };
    return c;
  }();
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(
      terminal_, [](const char* bytes, std::size_t length, void* self) { static_cast<TerminalRun*>(self)->onReply(bytes, length); },
      this);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  // The program starts only once the keys typed ahead are in its input.
  int gate[2];
  if (pipe(gate) != 0) throw std::runtime_error("no pipe");
  started_ = std::chrono::steady_clock::now();
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
    if (options_.erase) {
      termios modes{};
      tcgetattr(STDIN_FILENO, &modes);
      modes.c_cc[VERASE] = *options_.erase;
      tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    close(gate[1]);
    for (char ignored = 0;;) {
      const ssize_t n = read(gate[0], &ignored, 1);
      if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    close(gate[0]);
    if (chdir(workDirectory.c_str()) != 0) _exit(126);
    const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (error >= 0) dup2(error, STDERR_FILENO);
    if (options_.inputRedirected) {
      const int null = open("/dev/null", O_RDONLY);
      if (null >= 0) dup2(null, STDIN_FILENO);
    }
    if (options_.fileSizeLimit) {
      const rlimit limit{*options_.fileSizeLimit, *options_.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    setenv("TERM", options_.term.c_str(), 1);
    setenv("LANG", options_.locale.c_str(), 1);
    setenv("LC_ALL", options_.locale.c_str(), 1);
    // Either would override the size the terminal reports.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    unsetenv("ESCDELAY");
    // The terminal the tests run in is not the emulated one: its blink is not theirs.
    unsetenv("ORARIO_BLINK");
    unsetenv("ALACRITTY_WINDOW_ID");
    unsetenv("STY");
    if (options_.insideTmux) {
      setenv("TMUX", "/tmp/tmux-1000/default,4242,0", 1);
    } else {
      unsetenv("TMUX");
    }
    if (options_.hangUpIgnoredBySession) runUnderSessionLeaderIgnoringHangUp();
    if (options_.jobControl) runAsJobOfAShell();
    for (const auto& [name, value] : options_.environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<std::string> user;
    if (options_.user) {
      user = {"setpriv", "--reuid=" + std::to_string(options_.user->first),
              "--regid=" + std::to_string(options_.user->second), "--clear-groups", "--", ORARIO_BINARY};
    }
    std::vector<char*> argv;
    for (std::string& word : user) argv.push_back(word.data());
    if (!options_.user) argv.push_back(const_cast<char*>("orario"));
    for (std::string& argument : options_.arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (options_.user) execvp("setpriv", argv.data());
    execv(ORARIO_BINARY, argv.data());
    _exit(127);
  }
  close(gate[0]);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  send(options_.typedAhead);
  close(gate[1]);
}

TerminalRun::~TerminalRun() {
  if (child_ > 0 && !exitStatus_) {
    // The child leads a process group once it has its session: with it goes
    // the program it may run under it.
    kill(-child_, SIGKILL);
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  if (terminal_) vterm_free(terminal_);
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void TerminalRun::onProperty(int property, int value) {
  switch (property) {
    case VTERM_PROP_ALTSCREEN:
      alternateScreen_ = value != 0;
      break;
    case VTERM_PROP_CURSORVISIBLE:
      cursorVisible_ = value != 0;
      break;
    default:
      break;
  }
}

void TerminalRun::onReply(const char* bytes, std::size_t length) {
  if (master_ >= 0) send(std::string_view(bytes, length));
}

void TerminalRun::send(std::string_view bytes) {
  if (master_ < 0) return;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EAGAIN) {
      readOutput(10ms);  // the program is not reading: let it write first
      continue;
    }
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string TerminalRun::pressReport(int column, int row, int button) {
  const std::string position = std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row);
  return "\033[<" + position + "M\033[<" + position + "m";
}

void TerminalRun::press(int column, int row, int button) { send(pressReport(column, row, button)); }

void TerminalRun::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(terminal_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel tells the program with SIGWINCH
}

void TerminalRun::signal(int signalNumber) {
  if (child_ > 0 && !exitStatus_) kill(child_, signalNumber);
}

void TerminalRun::signalForeground(int signalNumber) {
  const pid_t group = master_ >= 0 ? tcgetpgrp(master_) : -1;
  if (group > 0) kill(-group, signalNumber);
}

bool TerminalRun::shellInForeground() const { return master_ >= 0 && tcgetpgrp(master_) == child_; }

void TerminalRun::closeTerminal() {
  if (master_ < 0) return;
  close(master_);
  master_ = -1;
  outputEnded_ = true;
}

bool TerminalRun::readOutput(std::chrono::milliseconds timeout) {
  if (outputEnded_) return false;
  pollfd watched{master_, POLLIN, 0};
  if (poll(&watched, 1, static_cast<int>(timeout.count())) <= 0) return false;
  // One write of the program may reach the master side in pieces: all that
  // follows within a moment is read before the emulator takes any of it, so
  // that the time of the last byte does not wait on the emulator's work.
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      if (n == 0 || errno != EAGAIN) outputEnded_ = true;  // every copy of the terminal's slave side is closed
      break;
    }
    lastRead_ = std::chrono::steady_clock::now();
    bytes.append(buffer, static_cast<std::size_t>(n));
    const timespec moment{0, 200000};
    if (ppoll(&watched, 1, &moment, nullptr) <= 0) break;
  }
  if (bytes.empty()) return false;
  take(bytes);
  return true;
}

TerminalRun::Exchange TerminalRun::exchange(std::string_view input, std::size_t expectedBytes,
                                            std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  Exchange result;
  std::string bytes;
  bytes.reserve(expectedBytes > 0 ? expectedBytes : 65536);
  char buffer[65536];
  result.sent = std::chrono::steady_clock::now();
  result.lastRead = result.sent;
  for (std::size_t sent = 0; sent < input.size() && master_ >= 0;) {
    const ssize_t n = write(master_, input.data() + sent, input.size() - sent);
    if (n < 0 && errno == EAGAIN) continue;
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  const auto deadline = result.sent + timeout;
  pollfd watched{master_, POLLIN, 0};
  while (!outputEnded_ && master_ >= 0 && (expectedBytes == 0 || bytes.size() < expectedBytes)) {
    if (poll(&watched, 1, static_cast<int>(quiet.count())) <= 0) {
      if ((expectedBytes == 0 && !bytes.empty()) || std::chrono::steady_clock::now() > deadline) break;
      continue;
    }
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      if (n == 0 || errno != EAGAIN) outputEnded_ = true;
      continue;
    }
    result.lastRead = std::chrono::steady_clock::now();
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  result.bytes = bytes.size();
  if (!bytes.empty()) {
    lastRead_ = result.lastRead;
    take(bytes);
  }
  return result;
}

bool TerminalRun::waitReadable(std::chrono::milliseconds timeout) {
  if (outputEnded_ || master_ < 0) return false;
  pollfd watched{master_, POLLIN, 0};
  return poll(&watched, 1, static_cast<int>(timeout.count())) > 0;
}

void TerminalRun::take(std::string& bytes) {
  output_.append(bytes);
  if (options_.alternateScreenIgnored) {
    // The switch and the cursor save and restore that go with it, all of it.
    for (const char* mode : {"\033[?1049h", "\033[?1049l"}) {
      for (std::size_t at; (at = bytes.find(mode)) != std::string::npos;) bytes.erase(at, std::string_view(mode).size());
    }
  }
  vterm_input_write(terminal_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
  followControlSequences();
}

void TerminalRun::followControlSequences() {
  // "CSI [?] parameters final", the parameters numbers joined by ';'.
  const std::string introducer = "\033[";
  for (;;) {
    const std::size_t at = output_.find(introducer, scanFrom_);
    if (at == std::string::npos) {
      scanFrom_ = output_.empty() ? 0 : output_.size() - 1;  // a last ESC may begin one
      return;
    }
    std::size_t first = at + introducer.size();
    const bool decPrivate = first < output_.size() && output_[first] == '?';
    if (decPrivate) ++first;
    const std::size_t end = output_.find_first_not_of("0123456789;", first);
    if (end == std::string::npos) {
      scanFrom_ = at;  // the rest is still to come
      return;
    }
    scanFrom_ = end;
    std::vector<int> parameters(1, 0);
    for (std::size_t i = first; i < end; ++i) {
      if (output_[i] == ';') {
        parameters.push_back(0);
      } else if (parameters.back() < 100000) {
        parameters.back() = parameters.back() * 10 + (output_[i] - '0');
      }
    }
    onControlSequence(decPrivate, parameters, output_[end]);
  }
}

void TerminalRun::onControlSequence(bool decPrivate, const std::vector<int>& parameters, char finalByte) {
  if (!decPrivate && finalByte == 't' && parameters.size() == 3 && parameters[0] == 8) {
    // The xterm window operation "resize to rows ; columns".
    if (options_.honourResizeRequests) resize(parameters[1], parameters[2]);
  } else if (decPrivate && (finalByte == 'h' || finalByte == 'l')) {
    for (const int mode : parameters) {
      if (mode != 9 && mode != 1000 && mode != 1002 && mode != 1003) continue;  // the mouse reporting modes
      if (finalByte == 'h') {
        mouseModes_.insert(mode);
      } else {
        mouseModes_.erase(mode);
      }
    }
  }
}

void TerminalRun::readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline && readOutput(quiet)) {
  }
}

bool TerminalRun::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) return false;
    if (outputEnded_) {
      reapChild();
      usleep(10000);
    } else {
      readOutput(std::min(left, 50ms));
    }
  }
}

void TerminalRun::keepReading(std::chrono::milliseconds time) {
  waitUntil([] { return false; }, time);
}

void TerminalRun::reapChild() {
  if (exitStatus_ || child_ <= 0) return;
  int status = 0;
  if (waitpid(child_, &status, WNOHANG) != child_) return;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::optional<int> TerminalRun::waitForExit(std::chrono::milliseconds timeout) {
  waitUntil(
      [this] {
        reapChild();
        return exitStatus_.has_value() && outputEnded_;
      },
      timeout);
  return exitStatus_;
}

ScreenCell TerminalRun::cell(int row, int column) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
  ScreenCell result;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) appendUtf8(result.text, static_cast<char32_t>(c.chars[i]));
  if (result.text.empty()) result.text.push_back(' ');  // not = " ": GCC 12 -O3 warns falsely of an overlap
  result.foreground = paletteIndex(c.fg, true);
  result.background = paletteIndex(c.bg, false);
  result.bold = c.attrs.bold != 0;
  result.blink = c.attrs.blink != 0;
  result.reverse = c.attrs.reverse != 0;
  return result;
}

std::optional<termios> TerminalRun::lineSettings() const {
  // On the master side these are the settings of the terminal the program has.
  termios settings{};
  if (master_ < 0 || tcgetattr(master_, &settings) != 0) return std::nullopt;
  return settings;
}

std::pair<int, int> TerminalRun::cursorPosition() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return {position.row + 1, position.col + 1};
}

ScreenCell TerminalRun::pen() const {
  const VTermState* state = vterm_obtain_state(terminal_);
  VTermValue value{};
  ScreenCell pen;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  pen.foreground = paletteIndex(value.color, true);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  pen.background = paletteIndex(value.color, false);
  vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &value);
  pen.bold = value.boolean != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &value);
  pen.blink = value.boolean != 0;
  return pen;
}

std::string TerminalRun::text(int row, int column, int length) const {
  std::string result;
  for (int c = column; c < column + length && c <= columns_; ++c) result += cell(row, c).text;
  return result;
}

bool TerminalRun::screenShows(std::string_view needle) const {
  for (int row = 1; row <= rows_; ++row) {
    if (rowText(row).find(needle) != std::string::npos) return true;
  }
  return false;
}

std::string TerminalRun::standardError() const {
  std::ifstream file(directory_ + "/stderr", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace orario::e2e
