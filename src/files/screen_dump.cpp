#include "files/screen_dump.h"

namespace orario {

std::string screenDumpText(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const int c = screen.readChar(row, column);
      text += c > 127 ? ' ' : static_cast<char>(c);
    }
    text += "\r\n";
  }
  return text;
}

// Not written to a file yet.
void writeScreenDump(AppState&) {}

}  // namespace orario
