// SPDX-License-Identifier: GPL-3.0-or-later
// The floor a press is measured against: a program that answers each press
// with the bytes the editor sent for it, read from a file beforehand, and
// does nothing else. It waits in poll, reads what came and writes the
// answer in one write, as the editor does; the first answer, the first
// screen, it writes at once. Once the answers are all sent it reads until
// Esc or the end of its input.
//
// orario_bench_stand_in FILE: FILE holds the answers, each a 4-byte length
// in this machine's order and then its bytes.
//
// orario_bench_stand_in, without FILE: the subject that costs nothing,
// against which the benchmark's reader measures itself. It answers every
// press, and its start, with one NUL byte, which a terminal shows as
// nothing.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> readAnswers(const char* path) {
  std::vector<std::string> answers;
  FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return answers;
  for (std::uint32_t size = 0; std::fread(&size, sizeof size, 1, in) == 1;) {
    std::string answer(size, '\0');
    if (std::fread(answer.data(), 1, size, in) != size) break;
    answers.push_back(std::move(answer));
  }
  std::fclose(in);
  return answers;
}

bool writeAll(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fputs("usage: orario_bench_stand_in [ANSWERS]\n", stderr);
    return 2;
  }
  const bool null = argc == 1;
  const std::string nullAnswer(1, '\0');
  const std::vector<std::string> answers = null ? std::vector<std::string>{} : readAnswers(argv[1]);
  if (!null && answers.empty()) {
    std::fprintf(stderr, "no answers in %s\n", argv[1]);
    return 1;
  }
  termios raw{};
  if (tcgetattr(STDIN_FILENO, &raw) == 0) {
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  if (!writeAll(null ? nullAnswer : answers[0])) return 1;
  char input[4096];
  for (std::size_t next = 1;;) {
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    if (poll(&terminal, 1, -1) < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    const ssize_t n = read(STDIN_FILENO, input, sizeof input);
    if (n <= 0) return 0;
    const auto size = static_cast<std::size_t>(n);
    if (!null && next == answers.size()) {
      if (size == 1 && input[0] == '\033') return 0;
      continue;
    }
    // A press report ends in M, its release in m: only the press is answered.
    if (std::memchr(input, 'M', size) == nullptr) continue;
    if (!writeAll(null ? nullAnswer : answers[next++])) return 1;
  }
}
