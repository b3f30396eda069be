#pragma once

// What a program runs and touches to answer an input, read from the log of
// valgrind's lackey tool run with --trace-mem=yes --trace-syscalls=yes:
// from the return of each read of its terminal that brought bytes to the
// last write it makes before it reads the terminal again. After a pause
// the processor has little of the program in its caches, so the distinct
// 64-byte lines of code and data an answer touches tell much of what it
// costs; the instructions tell the rest.
//
// The terminal is standard input, or /dev/tty where the program opens it
// (as less does).

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orario::bench {

struct Footprint {
  long instructions = 0;
  long codeLines = 0;  // distinct 64-byte lines of code run
  long dataLines = 0;  // distinct 64-byte lines of data read or written
};

class FootprintTrace {
 public:
  // One line of the log, without its line feed.
  void line(std::string_view text);
  // The log has ended: the answer under way, if it wrote, counts.
  void finish();
  // Every answer, in order; a read after which the program wrote nothing
  // before its next read is none.
  const std::vector<Footprint>& answers() const { return answers_; }

 private:
  void syscall(std::string_view text);
  // A read of the terminal returned `bytes`.
  void readReturned(long bytes);
  void closeAnswer();
  static void touch(std::unordered_set<std::uint64_t>& lines, std::string_view access);

  enum class Pending { none, terminalRead, ttyOpen };
  Pending pending_ = Pending::none;
  long terminal_ = 0;
  bool inAnswer_ = false;
  bool wrote_ = false;
  long instructions_ = 0;
  std::unordered_set<std::uint64_t> code_, data_;
  Footprint atLastWrite_;
  std::vector<Footprint> answers_;
};

// The median of each figure over the last `count` answers (all, when fewer).
Footprint medianOfLast(const std::vector<Footprint>& answers, std::size_t count);

}  // namespace orario::bench
