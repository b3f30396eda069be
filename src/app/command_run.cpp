#include "app/command_run.h"

#include <unistd.h>

#include <cerrno>
#include <new>

#include "app/timetable_install.h"
#include "base/failure.h"
#include "files/csv_export.h"
#include "files/html_export.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"
#include "screen/layout.h"

namespace orario {

namespace {

constexpr int misuseStatus = 2;

CommandOutcome exportTimetable(const Command& command) {
  try {
    const TimetableModel model = loadTimetableFile(command.fileName);
    // What the editor could not show is not printed either.
    if (consoleRowsFor(model) == 0) return {1, "", std::string(notManageable) + "\n"};
    return {0, command.action == CommandAction::Html ? formatHtmlTimetable(model) : formatCsvLessons(model), ""};
  } catch (const Failure& failure) {
    return {1, "", std::string(failure.what()) + "\n"};
  } catch (const std::bad_alloc&) {
    return {1, "", "Out of memory in exportTimetable\n"};
  }
}

// Every byte, or the errno of the write that refused.
int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

CommandOutcome runCommand(const Command& command, std::string_view version) {
  switch (command.action) {
    case CommandAction::Edit:
      return {};
    case CommandAction::Help:
      return {0, usageText(), ""};
    case CommandAction::Version:
      return {0, "orario " + std::string(version) + "\n", ""};
    case CommandAction::Misuse:
      return {misuseStatus, "", "orario: " + command.problem + "\n\n" + usageText()};
    case CommandAction::Html:
    case CommandAction::Csv:
      return exportTimetable(command);
  }
  return {};
}

int finishCommand(const CommandOutcome& outcome) {
  int status = outcome.status;
  std::string errors = outcome.errors;
  if (const int error = writeAll(STDOUT_FILENO, outcome.output); error != 0) {
    errors += Failure(fileRefusalText(error), "finishCommand (standard output)").what() + std::string("\n");
    status = 1;
  }
  writeAll(STDERR_FILENO, errors);
  return status;
}

}  // namespace orario
