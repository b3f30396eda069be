// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/timetable_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"

namespace orario {
namespace {

// A run of reads over some bytes: 'N' a number field, 'T' a text field,
// 'L' a whole-line read; each result as text.
std::vector<std::string> readAll(const std::string& bytes, const std::string& reads) {
  // One reader serves the whole run, so each read starts where the one before it stopped. This is
  // what lets a case show how much a read consumed: for "1 anni" the line read after the number
  // must give "anni".
  TimetableReader reader(bytes, "T.INP");
  std::vector<std::string> results;
  for (const char read : reads) {
    // Numbers are turned back into text so that the three kinds of read can share one list. A
    // letter other than N, T or L adds no result, which would show as a list that is too short.
    if (read == 'N') results.push_back(std::to_string(reader.numberField()));
    if (read == 'T') results.emplace_back(reader.textField());
    if (read == 'L') results.emplace_back(reader.wholeLine());
  }
  return results;
}

// The failure a run of reads ends in, as "text in place".
std::string failureOf(const std::string& bytes, const std::string& reads) {
  try {
    // The results are dropped, since the failure is what counts. The reads before the last one are
    // there to move the reader to the place where it must stop.
    readAll(bytes, reads);
  } catch (const Failure& failure) {
    return failure.what();
  }
  // Matches no expected text, so a run that ends normally is seen as a mismatch.
  return "no failure";
}

// The bytes, the run of reads over them and the results in order, one for each letter of `reads`.
struct ReadCase {
  const char* what;
  std::string bytes;
  std::string reads;
  std::vector<std::string> results;
};

TEST(TimetableReader, TakesFieldsAndLinesAsTheFileFormatSays) {
  // Two cases differ in a single point: after "5," some blanks still count as a field and give 0,
  // whereas "1," with nothing after it fails in the next test. In "1\r\r\n2" the first CR ends the
  // 1, the CR LF after it is one line end and leaves an empty field of 0, and then comes the 2.
  // The literal after \x1A is split in two because the letters c and d would otherwise be taken as
  // further hex digits.
  const std::vector<ReadCase> cases = {
      // The value of a number field: the integer at its start, else 0.
      {"digits then letters", "12abc,7", "NN", {"12", "7"}},
      {"plus sign", "+8", "N", {"8"}},
      {"a sign alone", "-,4", "NN", {"0", "4"}},
      {"leading zeros", "007", "N", {"7"}},
      {"many leading zeros", "0000000000000000000042", "N", {"42"}},
      {"a fraction counts to the point", "1.9", "N", {"1"}},
      {"a quoted number", "\"12\"", "N", {"0"}},
      {"the ends of the range", "-32768,32767", "NN", {"-32768", "32767"}},
      // What ends a number field and what is consumed after it.
      {"blanks around", "  -5 , 3\r\nx", "NNL", {"-5", "3", "x"}},
      {"a blank then another number", "1 2", "NN", {"1", "2"}},
      {"text after a number is the next line read", "1 anni\r\nnext", "NLL", {"1", "anni", "next"}},
      {"a line ended by a comma gives an empty field", "1,\r\n2", "NNN", {"1", "0", "2"}},
      {"an empty line is one field of 0", "\r\n5", "NN", {"0", "5"}},
      {"blanks up to the end of the data", "5,   ", "NN", {"5", "0"}},
      {"LF alone ends a field", "1\n2\n", "NN", {"1", "2"}},
      {"CR alone ends a field", "1\r\r\n2", "NNN", {"1", "0", "2"}},
      // Text fields.
      {"quoted text keeps commas and blanks", "\" A,B \" , 3", "TN", {" A,B ", "3"}},
      {"quoted text keeps line ends", "\"a\r\nb\",1", "TN", {"a\r\nb", "1"}},
      {"unquoted text drops trailing blanks", "  Italiano  ,1", "TN", {"Italiano", "1"}},
      {"unquoted text keeps blanks and quotes inside", "A \"B  \r\nx", "TL", {"A \"B", "x"}},
      {"a character after the closing quote begins the next read", "\"AB\"X,1", "TTN", {"AB", "X", "1"}},
      {"an unclosed quote runs to the end", "\"open\r\n1", "T", {"open\r\n1"}},
      {"empty fields between commas", "x,,y", "TTT", {"x", "", "y"}},
      {"a tab is no separator", "\tA\t,1", "TN", {"\tA\t", "1"}},
      // Whole-line reads.
      {"a line is plain text", "a,\"b\" c\r\nd", "LL", {"a,\"b\" c", "d"}},
      {"empty lines", "\r\n\r\n", "LL", {"", ""}},
      {"LF, CR and CR LF lines", "a\nb\rc\r\nd", "LLLL", {"a", "b", "c", "d"}},
      {"the rest of a line after a comma", "1,rest\r\nx", "NLL", {"1", "rest", "x"}},
      {"a last line without a line end", "abc", "L", {"abc"}},
      // The data ends at the first 0x1A.
      {"0x1A ends a line", "ab\x1A" "cd\r\n", "L", {"ab"}},
  };
  for (const ReadCase& c : cases) {
    // Whole lists are compared, so a field that is skipped or split shows up along with a wrong
    // value.
    EXPECT_EQ(readAll(c.bytes, c.reads), c.results) << c.what;
  }
}

TEST(TimetableReader, FailsWithTheLineWhereItStopped) {
  const struct {
    std::string bytes;
    std::string reads;
    std::string failure;
  } cases[] = {
      {"", "L", "Input past end of file in readTimetableFile (T.INP, line 1)"},
      {"", "N", "Input past end of file in readTimetableFile (T.INP, line 1)"},
      {"", "T", "Input past end of file in readTimetableFile (T.INP, line 1)"},
      {"a\r\nb\r\n", "LLL", "Input past end of file in readTimetableFile (T.INP, line 3)"},
      {"a\rb\nc\r\n", "LLLL", "Input past end of file in readTimetableFile (T.INP, line 4)"},
      {"1,", "NN", "Input past end of file in readTimetableFile (T.INP, line 1)"},
      {"1\x1A" "2", "NN", "Input past end of file in readTimetableFile (T.INP, line 1)"},
      {"1\r\n99999", "NN", "Overflow in readTimetableFile (T.INP, line 2)"},
      {"\r\n\r\n-32769", "NNN", "Overflow in readTimetableFile (T.INP, line 3)"},
      {"32768abc", "N", "Overflow in readTimetableFile (T.INP, line 1)"},
      {"1234567890123456789012345", "N", "Overflow in readTimetableFile (T.INP, line 1)"},
  };
  // The expected text includes the report's fixed place name and the T.INP that readAll passes to
  // the reader, so changing either means changing these cases.
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.bytes, c.reads), c.failure) << c.bytes;
}

}  // namespace
}  // namespace orario
