#include "files/screen_dump.h"

#include "app/failure.h"
#include "files/file_replacement.h"

namespace orario {

std::string screenDumpText(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Only printable ASCII goes out: line drawing, and control codes that
      // would replay on a terminal showing the file, become blanks.
      const int c = screen.readChar(row, column);
      text += c < 32 || c > 126 ? ' ' : static_cast<char>(c);
    }
    text += "\r\n";
  }
  return text;
}

void writeScreenDump(AppState& state) {
  const std::string name = state.dumpPrefix + std::to_string(state.dumpNumber) + ".txt";
  // Raised before the write, so that a failed dump does not take the next
  // one's number; past 32767 the numbers go on from -32768.
  state.dumpNumber = static_cast<int16>(state.dumpNumber + 1);
  try {
    // Written whole or not at all: a dump cut short is never left looking
    // like a good one.
    replaceFile(name, screenDumpText(state.screen), "writeScreenDump (" + name + ")");
  } catch (const Failure&) {
    // The user loses nothing but the dump: two beeps say it was not written.
    state.screen.beep();
    state.screen.beep();
  }
}

}  // namespace orario
