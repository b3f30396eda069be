// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orario::e2e {

// A document's text, uncompressed when its name ends in .gz.
std::string documentText(const std::filesystem::path& path);

// What is wrong with the relative links of every document (.md or .md.gz)
// in a folder: a file linked that is not there, or an anchor no heading of
// the file linked makes. One line each; none when every link resolves.
std::vector<std::string> brokenLinks(const std::filesystem::path& folder);

}  // namespace orario::e2e
