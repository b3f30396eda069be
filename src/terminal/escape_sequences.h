// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "terminal/input_parser.h"

namespace orario {

// How far the bytes at the front of the input, which begin with Esc, form one
// escape sequence of the forms terminals send for keys and mouse reports.
struct SequenceExtent {
  enum class Status : std::uint8_t {
    complete,    // `length` bytes are one sequence
    incomplete,  // all the bytes are the start of one; more must come
    malformed,   // `length` bytes began one that cannot go on: drop them
  };
  Status status = Status::malformed;
  std::size_t length = 0;
};

SequenceExtent escapeSequenceExtent(std::string_view bytes);

// Hands the key or the mouse press a complete sequence stands for to the
// sink; nothing for a release, motion, the wheel or a sequence of no known
// key.
void decodeEscapeSequence(std::string_view sequence, InputSink& sink);

}  // namespace orario
