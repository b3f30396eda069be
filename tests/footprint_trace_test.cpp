/*
 * Replays short valgrind logs into FootprintTrace and checks how many instructions, code lines and
 * data lines it credits to each answer. An answer runs from a read that brings input to the last
 * write before more input is asked for, and the logs probe the edges of that span. Each log goes
 * line by line into a fresh trace, which finish() closes before the answers are compared field by
 * field. A separate test covers the median over the last few answers.
 */
#include "footprint_trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orario::bench {
namespace {

// Lines as lackey and valgrind's syscall tracing write them.
const std::string readStdin = "SYSCALL[7,1](0) sys_read ( 0, 0x1fff000260, 4096 ) --> [async] ... ";
const std::string readTty = "SYSCALL[7,1](0) sys_read ( 4, 0x1fff000327, 1 ) --> [async] ... ";
// A result line carries no file descriptor, so it has to be matched with the call traced before
// it. Here 0x16 means that 22 bytes arrived.
const std::string returnedBytes = "SYSCALL[7,1](0) ... [async] --> Success(0x16) ";
const std::string returnedNothing = "SYSCALL[7,1](0) ... [async] --> Success(0x0) ";
const std::string writeOut = "SYSCALL[7,1](1) sys_write ( 1, 0x13c900, 28 ) --> [async] ... ";
const std::string wrote = "SYSCALL[7,1](1) ... [async] --> Success(0x1c) ";
// 4294967196 is -100 as an unsigned 32-bit number, Linux's AT_FDCWD. The result below, 0x4, is the
// descriptor that readTty reads from.
const std::string openTty = "SYSCALL[7,1](257) sys_openat ( 4294967196, 0x4042a20(/dev/tty), 0 ) --> [async] ... ";
const std::string openedAs4 = "SYSCALL[7,1](257) ... [async] --> Success(0x4) ";
const std::string readOtherFile = "SYSCALL[7,1](0) sys_read ( 5, 0x4049acc, 8192 )[sync] --> Success(0x20) ";

struct Case {
  const char* name;
  std::vector<std::string> log;
  std::vector<Footprint> answers;
};

class FootprintTraceTest : public ::testing::TestWithParam<Case> {};

TEST_P(FootprintTraceTest, CountsEachAnswerToItsLastWrite) {
  FootprintTrace trace;
  for (const std::string& line : GetParam().log) trace.line(line);
  // Some logs stop at a write with no later read, so the trace must be told that the log has ended
  // before its answers are read.
  trace.finish();
  const std::vector<Footprint>& got = trace.answers();
  // Stops the test on a wrong count, since the loop indexes the expected list by the positions of
  // the answers got.
  ASSERT_EQ(got.size(), GetParam().answers.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].instructions, GetParam().answers[i].instructions) << "answer " << i;
    EXPECT_EQ(got[i].codeLines, GetParam().answers[i].codeLines) << "answer " << i;
    EXPECT_EQ(got[i].dataLines, GetParam().answers[i].dataLines) << "answer " << i;
  }
}

// Cache lines are 64 bytes here. In the second log the 4-byte fetch at 0x203e touches the lines at
// 0x2000 and 0x2040, and the 8-byte store at 0x90003c touches those at 0x900000 and 0x900040, so
// three fetches give {3, 2, 2}. In the fourth, reading descriptor 5 does not end the answer, so
// the fetches at 0x3000 and 0x4000 both count.
INSTANTIATE_TEST_SUITE_P(
    Logs, FootprintTraceTest,
    ::testing::Values(
        Case{"work before the input and after the last write is not the answer's",
             {"I  00001000,4", " L 00800000,8", readStdin, returnedBytes, "I  00002000,4", "I  00002004,4",
              " S 00900000,8", writeOut, wrote, "I  00003000,4", " L 00a00000,8", readStdin},
             {{2, 1, 1}}},
        Case{"lines are counted once, and an access across a line's end counts both",
             {readStdin, returnedBytes, "I  00002000,4", "I  00002000,4", "I  0000203e,4", " L 00900000,8",
              " M 00900010,4", " S 0090003c,8", writeOut, wrote},
             {{3, 2, 2}}},
        Case{"the answer runs to the last of several writes",
             {readStdin, returnedBytes, "I  00002000,4", writeOut, wrote, "I  00003000,4", " L 00900000,8",
              writeOut, wrote, "I  00004000,4", readStdin},
             {{2, 2, 1}}},
        Case{"a read that brings nothing, or one of another file, starts no answer",
             {readStdin, returnedNothing, "I  00002000,4", writeOut, wrote, readStdin, returnedBytes,
              "I  00003000,4", readOtherFile, "I  00004000,4", writeOut, wrote},
             {{2, 2, 0}}},
        Case{"an input the program answers with no write is no answer",
             {readStdin, returnedBytes, "I  00002000,4", readStdin, returnedBytes, "I  00003000,4", writeOut,
              wrote},
             {{1, 1, 0}}},
        Case{"a program that opens /dev/tty reads its keys there",
             {openTty, openedAs4, readStdin, returnedBytes, "I  00002000,4", writeOut, wrote, readTty, returnedBytes,
              "I  00003000,4", "I  00003040,4", writeOut, wrote, readTty},
             {{2, 2, 0}}},
        Case{"valgrind's own messages and a read still waiting at the end change nothing",
             {"==7== Lackey, an example Valgrind tool", readStdin, returnedBytes, "I  00002000,4", writeOut,
              wrote, readStdin},
             {{1, 1, 0}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(FootprintMedian, TakesTheMedianOfTheLastAnswersOnly) {
  // The last three instruction counts are 10, 30 and 20. Sorted, their middle is 20, while the
  // middle one as listed is 30, so skipping the sort would show.
  const std::vector<Footprint> answers = {{1000, 900, 800}, {10, 5, 1}, {30, 7, 3}, {20, 6, 2}};
  const Footprint m = medianOfLast(answers, 3);
  EXPECT_EQ(m.instructions, 20);
  EXPECT_EQ(m.codeLines, 6);
  EXPECT_EQ(m.dataLines, 2);
  EXPECT_EQ(medianOfLast({}, 3).instructions, 0);
}

}  // namespace
}  // namespace orario::bench
