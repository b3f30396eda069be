#include "app/file_notices.h"

#include "editing/notice.h"
#include "files/screen_dump.h"

namespace orario {

std::string readFailureNotice(const ReadError& error) {
  // A file that holds no timetable at all: most likely the wrong name, so
  // the name is said.
  if (error.problem == ReadProblem::NoTimetable) return std::string(notice::readFailed) + explanationLine(error);
  const std::string why = error.line > 0 ? reasonLine(error) : std::string(reasonText(error.problem));
  return std::string(notice::readFailed) + why;
}

std::string saveFailureNotice(int error) { return std::string(notice::saveFailed) + std::string(writeReasonText(error)); }

void refuseFileCommand(AppState& state, std::string why) {
  state.screen.beep();
  state.screen.beep();
  showNotice(state.screen, state.edit, std::move(why), true);
}

void dumpScreen(AppState& state) {
  const DumpOutcome dump = writeScreenDump(state.screen, state.dumpPrefix, state.dumpNumber);
  if (dump.error == 0) {
    showNotice(state.screen, state.edit, std::string(notice::dumpWritten) + dump.fileName, false);
    return;
  }
  refuseFileCommand(state, std::string(notice::dumpFailed) + dump.fileName + ": " +
                               std::string(writeReasonText(dump.error)));
}

}  // namespace orario
