/*
 * Turns a log of memory accesses and system calls, fed line by line, into one footprint per
 * answer. A terminal read that brings bytes resets the counters, instruction and data lines add to
 * them, and each write copies them aside. The next terminal read, or finish(), stores the last
 * copy. Lines must come in log order, with finish() after the last and before the medians are
 * taken.
 */
#include "footprint_trace.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace orario::bench {

namespace {

constexpr std::uint64_t lineBytes = 64;

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The number at the start of `text` in `base`; -1 when there is none.
long leadingNumber(std::string_view text, int base) {
  // from_chars leaves the value alone when it fails, so a text without digits and a number too
  // large for a long both give -1.
  long value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end != text.data() ? value : -1;
}

// The result of a finished call ("--> Success(0x1c)", "--> [pre-success]
// Success(0x0)"): its value, or -1 for a failure or a line without one.
long successValue(std::string_view text) {
  constexpr std::string_view success = "Success(0x";
  const std::size_t arrow = text.rfind("--> ");
  // Searched from the last arrow on, so a "Success(0x" earlier in the line is not taken for the
  // result.
  const std::size_t at = arrow == std::string_view::npos ? arrow : text.find(success, arrow);
  return at == std::string_view::npos ? -1 : leadingNumber(text.substr(at + success.size()), 16);
}

}  // namespace

void FootprintTrace::touch(std::unordered_set<std::uint64_t>& lines, std::string_view access) {
  // "0401ab70,3": the address, then the size.
  const std::size_t comma = access.find(',');
  if (comma == std::string_view::npos) return;
  std::uint64_t address = 0;
  const auto parsed = std::from_chars(access.data(), access.data() + comma, address, 16);
  if (parsed.ec != std::errc()) return;
  const long size = std::max(leadingNumber(access.substr(comma + 1), 10), 1L);
  // An access may straddle lines: "0401abbf,3" ends at 0401abc1 and so touches two. A missing or
  // zero size was raised to 1, as otherwise the last byte would fall before the first.
  for (std::uint64_t line = address / lineBytes; line <= (address + std::uint64_t(size) - 1) / lineBytes; ++line) {
    lines.insert(line);
  }
}

void FootprintTrace::line(std::string_view text) {
  if (startsWith(text, "I  ")) {
    if (!inAnswer_) return;
    ++instructions_;
    touch(code_, text.substr(3));
  } else if (startsWith(text, " L ") || startsWith(text, " S ") || startsWith(text, " M ")) {
    if (inAnswer_) touch(data_, text.substr(3));
  } else if (startsWith(text, "SYSCALL[")) {
    syscall(text);
  }
}

void FootprintTrace::syscall(std::string_view text) {
  // A call that may block is logged twice: "sys_read ( 4, ... ) --> [async] ..."
  // as it starts and "... [async] --> Success(0x1)" as it returns.
  if (text.find(") ... [async] -->") != std::string_view::npos) {
    // The returning line is matched to its call only by what was noted when the call started;
    // taking the note clears it, so it serves one return.
    const Pending pending = std::exchange(pending_, Pending::none);
    const long value = successValue(text);
    if (pending == Pending::terminalRead) readReturned(value);
    if (pending == Pending::ttyOpen && value >= 0) terminal_ = value;
    return;
  }
  // Any other line is the whole call: "sys_read ( 5, ... )[sync] --> Success(0x20)".
  const bool finished = text.find("--> Success(") != std::string_view::npos ||
                        text.find("--> Failure(") != std::string_view::npos ||
                        text.find("--> [pre-") != std::string_view::npos;
  constexpr std::string_view read = "sys_read ( ";
  if (const std::size_t at = text.find(read); at != std::string_view::npos) {
    if (leadingNumber(text.substr(at + read.size()), 10) != terminal_) return;
    // Reading the terminal again: the answer to the last input is complete.
    closeAnswer();
    // The old answer has to be closed by now: readReturned() clears the mark that it wrote, and it
    // would be lost.
    if (finished) {
      readReturned(successValue(text));
    } else {
      pending_ = Pending::terminalRead;
    }
    return;
  }
  if (text.find("sys_open") != std::string_view::npos && text.find("(/dev/tty)") != std::string_view::npos) {
    if (finished) {
      if (const long fd = successValue(text); fd >= 0) terminal_ = fd;
    } else {
      pending_ = Pending::ttyOpen;
    }
    return;
  }
  const bool writes =
      text.find("sys_write ( ") != std::string_view::npos || text.find("sys_writev ( ") != std::string_view::npos;
  if (inAnswer_ && writes) {
    wrote_ = true;
    // A later write replaces this copy, so work after the last one stays out: writes at 500 and
    // 900 instructions and a read at 1,100 record 900.
    atLastWrite_ = {instructions_, static_cast<long>(code_.size()), static_cast<long>(data_.size())};
  }
}

void FootprintTrace::readReturned(long bytes) {
  // End of file (0) and failure (-1) start no answer; what runs until a read brings bytes goes
  // uncounted.
  if (bytes <= 0) return;
  inAnswer_ = true;
  wrote_ = false;
  instructions_ = 0;
  code_.clear();
  data_.clear();
}

void FootprintTrace::closeAnswer() {
  if (inAnswer_ && wrote_) answers_.push_back(atLastWrite_);
  inAnswer_ = false;
  wrote_ = false;
}

void FootprintTrace::finish() { closeAnswer(); }

Footprint medianOfLast(const std::vector<Footprint>& answers, std::size_t count) {
  const std::size_t from = answers.size() > count ? answers.size() - count : 0;
  const auto median = [&](long Footprint::*figure) {
    std::vector<long> values;
    for (std::size_t i = from; i < answers.size(); ++i) values.push_back(answers[i].*figure);
    if (values.empty()) return 0L;
    // Only the middle element need be in place. Of an even number it is the upper one: 10, 20, 30,
    // 40 give 30. Each figure is ranked alone, so the three may come from different answers.
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
  };
  return {median(&Footprint::instructions), median(&Footprint::codeLines), median(&Footprint::dataLines)};
}

}  // namespace orario::bench
