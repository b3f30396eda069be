// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table of cases, each an input and what it must give: a case that fails
// says its input, so the table needs no trace of its own.

#include <gtest/gtest.h>

#include <span>

namespace orario::testing {

template <typename In, typename Out>
struct TestCase {
  In input;
  Out expected;
};

// Each case's input given to `result`, what it gives compared with what the
// case expects; a mismatch names the input, as GoogleTest prints it (a
// PrintTo of the input's type is used where there is one).
template <typename In, typename Out, typename Result>
void expectEachCase(std::span<const TestCase<In, Out>> cases, Result result) {
  for (const TestCase<In, Out>& c : cases) {
    EXPECT_EQ(result(c.input), c.expected) << "input: " << ::testing::PrintToString(c.input);
  }
}

}  // namespace orario::testing
