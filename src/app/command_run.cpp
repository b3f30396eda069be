// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_run.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <new>

#include "app/timetable_install.h"
#include "base/failure.h"
#include "base/shown_name.h"
#include "editing/teacher_texts.h"
#include "files/csv_export.h"
#include "files/descriptor.h"
#include "files/html_export.h"
#include "files/save_journal.h"
#include "files/teacher_pages.h"
#include "files/timetable_file.h"
#include "files/timetable_file_errors.h"
#include "files/xlsx_export.h"
#include "screen/layout.h"

namespace orario {

namespace {

constexpr int misuseStatus = 2;
constexpr std::string_view misuseHint = "Per sapere come si usa: orario --help";

// Said after the version, in one line as free programs do.
constexpr const char* licenceLine =
    "Licenza GPLv3+: GNU GPL versione 3 o successiva <https://gnu.org/licenses/gpl.html>.";

// Today in the local time, as Italians write a date: "25/12/2026".
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = "";
  // When the local time cannot be worked out, text keeps its first value and the date is empty.
  if (localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

// The conflicts one per line, how many lessons they are about, then each
// teacher's week; status 1 when there is a conflict.
CommandOutcome verifyTimetable(const TimetableModel& model) {
  const std::vector<TeacherConflict> conflicts = teacherConflicts(model);
  std::string out;
  for (const TeacherConflict& conflict : conflicts) out += conflictLine(model, conflict) + "\n";
  const std::size_t lessons = lessonsInConflict(conflicts);
  if (lessons == 0) out += "Nessuna lezione in conflitto\n";
  if (lessons == 1) out += "1 lezione in conflitto\n";
  if (lessons > 1) out += std::to_string(lessons) + " lezioni in conflitto\n";
  if (model.teachers.empty()) out += "Nessun docente nel file\n";
  for (std::size_t t = 0; t < model.teachers.size(); ++t) out += teacherWeekLine(model, static_cast<int>(t)) + "\n";
  return {lessons > 0 ? 1 : 0, out, ""};
}

CommandOutcome exportTimetable(const Command& command) {
  // Said whatever the export then gives: the file itself was changed.
  std::string rolledBack;
  try {
    if (restoreInterruptedSave(command.fileName)) {
      rolledBack = shownName(command.fileName) + ": salvataggio interrotto, ripristinato l'orario di prima\n";
    }
    const TimetableModel model = loadTimetableFile(command.fileName);
    // What the editor could not show is not printed either.
    if (consoleRowsFor(model) == 0) {
      return {1, "", rolledBack + std::string(notManageable) + "\n" + notManageableReason(model, command.fileName) + "\n"};
    }
    if (command.action == CommandAction::Csv) return {0, formatCsvLessons(model), rolledBack};
    if (command.action == CommandAction::Verify) {
      CommandOutcome verified = verifyTimetable(model);
      verified.errors = rolledBack + verified.errors;
      return verified;
    }
    // The heading given on the command line wins over the file's own.
    const PrintedFrom printedFrom{command.fileName, today(),
                                  command.heading.empty() ? schoolHeading(model.school) : command.heading};
    if (command.action == CommandAction::Xlsx) return {0, formatXlsxTimetable(model, printedFrom), rolledBack};
    return {0, formatHtmlTimetable(model, printedFrom), rolledBack};
  } catch (const TimetableReadFailure& failure) {
    // Said as the editor says it: the report, then what it means.
    return {1, "", rolledBack + failure.what() + ("\n" + explanationLine(failure.error())) + "\n"};
  } catch (const WorkbookFailure& failure) {
    return {1, "", rolledBack + failure.what() + ("\n" + failure.explanation()) + "\n"};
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
      return {0, "orario " + std::string(version) + "\n" + licenceLine + "\n", ""};
    case CommandAction::Misuse:
      // The error last, where the eye falls, after the way to the whole usage.
      return {misuseStatus, "", std::string(misuseHint) + "\norario: " + command.problem + "\n"};
    case CommandAction::Xlsx:
      // A workbook's bytes would only garble the terminal.
      if (isatty(STDOUT_FILENO) != 0) return {misuseStatus, "", std::string(workbookOnTerminal) + "\n"};
      return exportTimetable(command);
    case CommandAction::Html:
    case CommandAction::Csv:
    case CommandAction::Verify:
      return exportTimetable(command);
  }
  return {};
}

std::string enterStartDirectory(const Command& command) {
  if (command.directory.empty() || chdir(command.directory.c_str()) == 0) return "";
  // Gone since the command line was read, or not to be entered by this user.
  const int error = errno;
  return "orario: impossibile entrare nella cartella " + shownName(command.directory) + ": " +
         std::string(errorReasonText(error));
}

int finishCommand(const CommandOutcome& outcome) {
  int status = outcome.status;
  std::string errors = outcome.errors;
  // Standard output goes first so that its failure can join the errors; status 1 then replaces
  // whatever the outcome held, even 0.
  if (const int error = writeAll(STDOUT_FILENO, outcome.output); error != 0) {
    errors += Failure(fileRefusalText(error), "finishCommand (standard output)").what() + std::string("\n");
    status = 1;
  }
  writeAll(STDERR_FILENO, errors);
  return status;
}

}  // namespace orario
