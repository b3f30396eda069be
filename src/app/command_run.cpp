#include "app/command_run.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <new>

#include "app/timetable_install.h"
#include "base/failure.h"
#include "files/csv_export.h"
#include "files/descriptor.h"
#include "files/html_export.h"
#include "files/save_journal.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"
#include "screen/layout.h"

namespace orario {

namespace {

constexpr int misuseStatus = 2;

// Today in the local time, as Italians write a date: "25/12/2026".
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = "";
  if (localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

CommandOutcome exportTimetable(const Command& command) {
  // Said whatever the export then gives: the file itself was changed.
  std::string rolledBack;
  try {
    if (restoreInterruptedSave(command.fileName)) {
      rolledBack = command.fileName + ": salvataggio interrotto, ripristinato l'orario di prima\n";
    }
    const TimetableModel model = loadTimetableFile(command.fileName);
    // What the editor could not show is not printed either.
    if (consoleRowsFor(model) == 0) {
      return {1, "", rolledBack + std::string(notManageable) + "\n" + notManageableReason(model, command.fileName) + "\n"};
    }
    if (command.action == CommandAction::Csv) return {0, formatCsvLessons(model), rolledBack};
    return {0, formatHtmlTimetable(model, {command.fileName, today()}), rolledBack};
  } catch (const TimetableReadFailure& failure) {
    // Said as the editor says it: the report, then what it means.
    return {1, "", rolledBack + failure.what() + ("\n" + explanationLine(failure.error())) + "\n"};
  } catch (const Failure& failure) {
    return {1, "", rolledBack + failure.what() + "\n"};
  } catch (const std::bad_alloc&) {
    return {1, "", "Out of memory in exportTimetable\n"};
  }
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

std::string enterStartDirectory(const Command& command) {
  if (command.directory.empty() || chdir(command.directory.c_str()) == 0) return "";
  // Gone since the command line was read, or not to be entered by this user.
  const int error = errno;
  const std::string why = error == ENOENT ? "cartella non trovata" : std::string(reasonText(refusedReadProblem(error)));
  return "orario: impossibile entrare nella cartella " + command.directory + ": " + why;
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
