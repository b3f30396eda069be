// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace orario::e2e {

using namespace std::chrono_literals;

// A small course file: three years of five lessons a day, three courses,
// no cells placed. The console it needs is 80 x 25.
extern const std::string threeCourses;

struct RunOptions {
  std::string term = "xterm-256color";
  int rows = 25;
  int columns = 80;
  std::optional<std::string> courseFile = threeCourses;  // CORSI.INP, or no such file
  // Answers the program's request to resize the window, as xterm does.
  bool honourResizeRequests = false;
  // The terminal ignores xterm's switch to the alternate screen (1049), as a
  // multiplexer set so does: the program draws on the normal screen, and
  // the cursor is not restored on the way back.
  bool alternateScreenIgnored = false;
  // Standard input from /dev/null instead of the terminal.
  bool inputRedirected = false;
  // LANG and LC_ALL of the program; the emulated terminal reads UTF-8 only
  // under a UTF-8 locale.
  std::string locale = "C.UTF-8";
  // TMUX set, as inside tmux; else the program's environment has none.
  bool insideTmux = false;
  // The program runs under a session leader that ignores the hang-up, as
  // some shells and multiplexers do: closing the terminal sends it no SIGHUP.
  bool hangUpIgnoredBySession = false;
  // The program runs as the foreground job of a shell with job control:
  // when it stops, the shell takes the terminal back, puts it in the line
  // settings it had at the start (cooked, echoing) and says on it that the
  // job stopped ("[1]+ Fermato orario"); it gives the terminal to the
  // program again and continues it when sent SIGUSR1.
  bool jobControl = false;
  // The largest file the program may write, in bytes, as `ulimit -f` sets it.
  std::optional<unsigned long> fileSizeLimit = std::nullopt;
  // The command-line arguments after the program's name.
  std::vector<std::string> arguments = {};
  // Keys the user typed before the program began: in the terminal's input
  // before the program runs.
  std::string typedAhead = "";
  // A folder to start in instead of a fresh one of the run's own, where
  // CORSI.INP (courseFile) is then not written: a second program on the
  // files of a first.
  std::optional<std::string> startIn = std::nullopt;
  // Another user to run as, through setpriv (only root can): the user id,
  // then the group id, with no other groups. The run's own folder is made
  // theirs.
  std::optional<std::pair<uid_t, gid_t>> user = std::nullopt;
  // The terminal's erase character (stty erase) instead of a new
  // pseudo-terminal's DEL.
  std::optional<unsigned char> erase = std::nullopt;
  // More variables for the program's environment.
  std::vector<std::pair<std::string, std::string>> environment = {};
};

// One colour-and-character cell of the emulated terminal.
struct ScreenCell {
  std::string text;     // UTF-8; " " for an empty cell
  int foreground = -1;  // palette index; -1 the default colour, -2 an RGB colour
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// A full block in the palette colour `colour`, or the blank on that colour
// that a terminal of sixteen colours is sent instead: a free-cell mark.
inline bool showsBlock(const ScreenCell& cell, int colour) {
  return (cell.text == "\u2588" && cell.foreground == colour && cell.background != colour) ||
         (cell.text == " " && cell.background == colour && !cell.reverse);
}

// The program binary run in a pseudo-terminal of the given size, in a
// directory of its own, with everything it writes fed to an emulated
// terminal. Its standard error goes to a file, so that what the program
// prints there after restoring the terminal can be read apart.
class TerminalRun {
 public:
  explicit TerminalRun(RunOptions options = {});
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  void send(std::string_view bytes);
  // What a timed exchange brought: when the input was written and when the
  // last of the answer was read.
  struct Exchange {
    std::chrono::steady_clock::time_point sent{};
    std::chrono::steady_clock::time_point lastRead{};
    std::size_t bytes = 0;
  };
  // Writes `input` and reads the answer as leanly as the program under
  // test does its input, so that the reading adds little to what is timed:
  // one poll and one read at a time, each read's time noted, and the
  // emulator given the bytes only once they are all in. Ends once
  // `expectedBytes` have come (0: not known) or, after any, nothing more for
  // `quiet`; gives up after `timeout`.
  Exchange exchange(std::string_view input, std::size_t expectedBytes, std::chrono::milliseconds quiet,
                    std::chrono::milliseconds timeout = 10s);
  // Waits, reading nothing, until the program has written something not
  // yet read; false when it has not within the timeout.
  bool waitReadable(std::chrono::milliseconds timeout);
  // A press and release in the xterm SGR mouse protocol; button 0 is the
  // left one, 1 the middle, 2 the right, 64 and 65 the wheel.
  void press(int column, int row, int button = 0);
  static std::string pressReport(int column, int row, int button = 0);
  // The window changes size, as when the user drags its border.
  void resize(int rows, int columns);
  void signal(int signalNumber);
  // A signal to the terminal's foreground process group, as `kill -TSTP`
  // of the job does.
  void signalForeground(int signalNumber);
  // The foreground process group is the shell's (the one the run started).
  bool shellInForeground() const;
  // The terminal window is closed under the program.
  void closeTerminal();

  // Reads what the program writes until the condition holds; false when it
  // did not within the timeout.
  bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);
  // Reads what the program writes for the given time: for what must not happen.
  void keepReading(std::chrono::milliseconds time);
  // Reads until the program has written nothing for the given time: a
  // picture the terminal receives in several pieces is then complete.
  void readUntilQuiet(std::chrono::milliseconds quiet = 150ms, std::chrono::milliseconds timeout = 10s);
  // The exit status once the program has ended, -n for a death by signal n;
  // nothing if it is still running after the timeout.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = 10s);

  // 1-based row and column; text as UTF-8.
  std::string text(int row, int column, int length) const;
  std::string rowText(int row) const { return text(row, 1, columns_); }
  bool screenShows(std::string_view needle) const;
  ScreenCell cell(int row, int column) const;
  bool alternateScreen() const { return alternateScreen_; }
  bool cursorVisible() const { return cursorVisible_; }
  // 1-based row and column of the cursor.
  std::pair<int, int> cursorPosition() const;
  // The colours and attributes the next character would be drawn in (no text).
  ScreenCell pen() const;
  int bells() const { return bells_; }
  bool mouseReporting() const { return !mouseModes_.empty(); }
  // When the last bytes were read, before the emulator took them.
  std::chrono::steady_clock::time_point lastRead() const { return lastRead_; }
  // When the program's process was made: its directory, files and the
  // emulator were ready by then.
  std::chrono::steady_clock::time_point started() const { return started_; }
  // Every byte the program has written to the terminal.
  const std::string& output() const { return output_; }
  std::string standardError() const;
  // The directory the program runs in, where it reads CORSI.INP.
  std::string workDirectory() const { return options_.startIn.value_or(directory_ + "/run"); }
  bool running() const { return !exitStatus_.has_value(); }
  // The terminal's line settings as the program left them.
  std::optional<termios> lineSettings() const;
  pid_t pid() const { return child_; }

 private:
  // What the emulated terminal reports: a mode the program switched (its
  // property number and value), and the answers it sends back to queries.
  void onProperty(int property, int value);
  void onReply(const char* bytes, std::size_t length);
  // Reads what is there within the timeout; false when nothing came.
  bool readOutput(std::chrono::milliseconds timeout);
  // Hands bytes read to the emulator and the record of the output.
  void take(std::string& bytes);
  // Reads the control sequences the emulator leaves out: the request to
  // resize the window, and the mouse reporting modes (the emulator takes only
  // the first mode of a set or reset that names several).
  void followControlSequences();
  void onControlSequence(bool decPrivate, const std::vector<int>& parameters, char finalByte);
  void reapChild();

  RunOptions options_;
  std::string directory_;
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 0;
  int columns_ = 0;
  int master_ = -1;
  pid_t child_ = -1;
  std::optional<int> exitStatus_;
  bool outputEnded_ = false;
  std::string output_;
  std::chrono::steady_clock::time_point lastRead_{};
  std::chrono::steady_clock::time_point started_{};
  std::size_t scanFrom_ = 0;
  bool alternateScreen_ = false;
  bool cursorVisible_ = true;
  int bells_ = 0;
  std::set<int> mouseModes_;
};

}  // namespace orario::e2e
