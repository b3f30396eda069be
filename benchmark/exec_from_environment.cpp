// SPDX-License-Identifier: GPL-3.0-or-later
// Becomes the program named in ORARIO_BENCH_COMMAND: its words, separated by
// the unit separator 0x1F, are the program and its arguments.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
  const char* command = std::getenv("ORARIO_BENCH_COMMAND");
  if (command == nullptr || *command == '\0') {
    std::fputs("ORARIO_BENCH_COMMAND names no program\n", stderr);
    return 127;
  }
  static char words[4096];
  static char* arguments[64];
  std::strncpy(words, command, sizeof words - 1);
  int count = 0;
  for (char* word = words; word != nullptr && count < 63;) {
    arguments[count++] = word;
    word = std::strchr(word, '\x1f');
    if (word != nullptr) *word++ = '\0';
  }
  arguments[count] = nullptr;
  unsetenv("ORARIO_BENCH_COMMAND");
  execvp(arguments[0], arguments);
  std::perror(arguments[0]);
  return 127;
}
