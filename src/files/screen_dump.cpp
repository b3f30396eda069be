// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/screen_dump.h"

#include "base/failure.h"
#include "files/file_replacement.h"
#include "files/timetable_file_errors.h"
#include "screen/layout.h"

namespace orario {

std::string screenDumpText(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= layout::dumpRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      // Only printable ASCII goes out: line drawing, and control codes that
      // would replay on a terminal showing the file, become blanks.
      const int c = screen.readChar(row, column);
      text += c < 32 || c > 126 ? ' ' : static_cast<char>(c);
    }
    text += "\r\n";
  }
  return text;
}

namespace {

// Not an errno: a failure that came without one.
constexpr int unknownError = -1;

}  // namespace

DumpOutcome writeScreenDump(const TextScreen& screen, const std::string& prefix, int16& number) {
  DumpOutcome outcome{prefix + std::to_string(number) + ".txt"};
  // Raised before the write, so that a failed dump does not take the next
  // one's number; past 32767 the numbers go on from -32768.
  number = static_cast<int16>(number + 1);
  try {
    // Written whole or not at all: a dump cut short is never left looking
    // like a good one.
    replaceFile(outcome.fileName, screenDumpText(screen), "writeScreenDump (" + outcome.fileName + ")");
  } catch (const FileWriteFailure& failure) {
    // The user loses nothing but the dump, and is told so.
    outcome.error = failure.error();
  } catch (const Failure&) {
    outcome.error = unknownError;
  }
  return outcome;
}

}  // namespace orario
