// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer_bench.h"

#include <stdexcept>

namespace orario::bench {

e2e::RunOptions viewerRunOptions(int rows) { return {.rows = rows, .courseFile = std::nullopt}; }

// Keeps a reference to the caller's figures, which must outlive the session.
ViewerSession::ViewerSession(const std::vector<std::string>& command, int rows, ProgramFigures& figures)
    : figures_(figures), run_(command, viewerRunOptions(rows)) {
  recordFirstScreen(figures_, run_.firstScreen());
}

void ViewerSession::search(const std::string& pattern) {
  // Not timed: waiting for quiet keeps the search's redrawing out of the next measured key.
  run_.terminal().send("/" + pattern + "\r");
  run_.terminal().readUntilQuiet(50ms);
}

namespace {

// A command typed on vim's command line, not yet entered.
void typeCommand(e2e::TerminalRun& terminal, const std::string& command) {
  terminal.send(command);
  // The echo must be on the screen and the output quiet before Enter is sent, or the typing would
  // count in the answer to Enter.
  if (!terminal.waitUntil([&] { return terminal.screenShows(command); })) {
    throw std::runtime_error("vim does not echo " + command);
  }
  terminal.readUntilQuiet(10ms);
}

}  // namespace

void ViewerSession::toggleSearchHighlight() {
  typeCommand(run_.terminal(), ":set hlsearch!");
  // Only colours change here, so there is no text to wait for and the condition is simply true.
  record(figures_, Input::searchHighlight, run_.answer("\r", 0, [] { return true; }));
}

void ViewerSession::writeFile() {
  e2e::TerminalRun& terminal = run_.terminal();
  typeCommand(terminal, ":w");
  // Vim's message after saving contains this word, so its appearance marks the end of the write.
  record(figures_, Input::fileWrite, run_.answer("\r", 0, [&] { return terminal.screenShows("written"); }));
}

}  // namespace orario::bench
