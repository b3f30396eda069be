// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_notices.h"

#include <algorithm>

#include "base/utf8.h"
#include "base/shown_name.h"
#include "editing/notice.h"
#include "files/screen_dump.h"
#include "screen/layout.h"

namespace orario {

namespace {

// The name's last characters after "...", dropping at least `excess` of them.
std::string nameEnd(const std::string& name, std::size_t excess) {
  const std::string ellipsis = "...";
  const std::size_t drop = excess + ellipsis.size();
  if (drop >= characterCount(name)) return name;
  std::size_t at = 0;
  for (std::size_t dropped = 0; dropped < drop; ++dropped) {
    ++at;
    while (at < name.size() && (name[at] & 0xc0) == 0x80) ++at;
  }
  return ellipsis + name.substr(at);
}

}  // namespace

std::string readFailureNotice(const ReadError& error) {
  // A file that holds no timetable at all: most likely the wrong name, so
  // the name and its sizes are said.
  const auto line = [](const ReadError& e) {
    return std::string(notice::readFailed) + (e.problem == ReadProblem::NoTimetable ? explanationLine(e) : reasonLine(e));
  };
  ReadError shown = error;
  shown.fileName = shownName(error.fileName, ControlBytes::Blanked);
  std::string text = line(shown);
  // A long name gives up its beginning: the reason stays on the row.
  const std::size_t columns = screenColumns;
  const std::size_t length = characterCount(text);
  if (length <= columns) return text;
  shown.fileName = nameEnd(shown.fileName, length - columns);
  return line(shown);
}

std::string saveFailureNotice(int error) { return std::string(notice::saveFailed) + std::string(errorReasonText(error)); }

void refuseFileCommand(AppState& state, std::string why) {
  state.screen.beep();
  state.screen.beep();
  showNotice(state.edit, std::move(why), true);
}

void dumpScreen(AppState& state) {
  const DumpOutcome dump = writeScreenDump(state.screen, state.dumpPrefix, state.dumpNumber);
  if (dump.error == 0) {
    showNotice(state.edit, std::string(notice::dumpWritten) + dump.fileName, false);
    return;
  }
  refuseFileCommand(state, std::string(notice::dumpFailed) + dump.fileName + ": " +
                               std::string(errorReasonText(dump.error)));
}

}  // namespace orario
