#include "viewer_bench.h"

#include <stdexcept>

namespace orario::bench {

e2e::RunOptions viewerRunOptions(int rows) { return {.rows = rows, .courseFile = std::nullopt}; }

ViewerSession::ViewerSession(const std::vector<std::string>& command, int rows, ProgramFigures& figures)
    : figures_(figures), run_(command, viewerRunOptions(rows)) {
  recordFirstScreen(figures_, run_.firstScreen());
}

void ViewerSession::search(const std::string& pattern) {
  run_.terminal().send("/" + pattern + "\r");
  run_.terminal().readUntilQuiet(50ms);
}

void ViewerSession::toggleSearchHighlight() {
  e2e::TerminalRun& terminal = run_.terminal();
  const std::string command = ":set hlsearch!";
  terminal.send(command);
  if (!terminal.waitUntil([&] { return terminal.screenShows(command); })) {
    throw std::runtime_error("vim does not echo " + command);
  }
  terminal.readUntilQuiet(10ms);
  record(figures_, Input::searchHighlight, run_.answer("\r", 0, [] { return true; }));
}

}  // namespace orario::bench
