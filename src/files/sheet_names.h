// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orario {

// The longest name a workbook's sheet may have, in UTF-16 units.
constexpr std::size_t longestSheetName = 31;

// Names for sheets after the `taken` ones, one for each of `wanted`, as a
// spreadsheet takes them: each of []:*?/\ as "-", no apostrophe or blank at
// either end, at most 31 units, never "History" (the spreadsheet's own),
// and each unique without regard to case, a repeat numbered " (2)", " (3)"
// after as much of the name as leaves room. A name left empty is "Foglio".
// UTF-8; `taken` must already be valid and unique.
std::vector<std::string> sheetNames(const std::vector<std::string>& taken, const std::vector<std::string>& wanted);

}  // namespace orario
