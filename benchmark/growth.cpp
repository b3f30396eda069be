// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace orario::bench {

namespace {

// Each dump's trigger name and its total of instructions.
std::map<std::string, long long> callgrindTotals(const std::string& folder) {
  std::map<std::string, long long> totals;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("callgrind.", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string name;
    for (std::string row; std::getline(in, row);) {
      const std::string trigger = "desc: Trigger: Client Request: ";
      // The description stands before the totals in a dump, so the name is known when they come. A
      // dump with another trigger, such as the one at program end, leaves the name empty and is
      // left out.
      if (row.rfind(trigger, 0) == 0) name = row.substr(trigger.size());
      // Eight is the length of "totals: "; atoll stops at the first character that is no digit, so
      // only the first event's total is kept.
      if (row.rfind("totals: ", 0) == 0 && !name.empty()) totals[name] = std::atoll(row.c_str() + 8);
    }
  }
  return totals;
}

}  // namespace

// The child prints its byte counts on standard output while callgrind writes the instructions into
// dump files; the two are joined here by the timetable's name.
std::vector<GrowthRow> measureGrowth(const std::string& scratch, int rounds) {
  const std::string folder = scratch + "/growth";
  std::filesystem::create_directories(folder);
  const std::string printed = folder + "/printed.txt";
  // Collection starts switched off, so only the presses between the bench's own toggles are
  // counted.
  const std::string command = "valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" + folder +
                              "/callgrind.%p " ORARIO_PRESS_BENCH " --growth " + std::to_string(rounds) + " >" +
                              printed + " 2>/dev/null";
  std::vector<GrowthRow> rows;
  if (std::system(command.c_str()) != 0) return rows;
  const std::map<std::string, long long> totals = callgrindTotals(folder);
  std::ifstream in(printed);
  // Tied to the printf in growth() of press_bench.cpp: a line worded otherwise does not match and
  // is dropped without a message, so the two must change together.
  const std::regex growth(
      R"(growth (\S+): .* (\d+) rows: (\d+) presses, ([0-9.]+) bytes each, (\d+) bytes .* first screen (\d+) bytes)");
  for (std::string row; std::getline(in, row);) {
    std::smatch m;
    if (!std::regex_search(row, m, growth)) continue;
    GrowthRow r;
    r.timetable = m[1];
    r.rows = std::stoi(m[2]);
    r.presses = std::stol(m[3]);
    r.bytesEach = std::stod(m[4]);
    r.nothingBytes = std::stol(m[5]);
    r.firstScreenBytes = std::stol(m[6]);
    // Dumps are keyed "presses NAME" and "nothing NAME". The bench sends as many idle presses as
    // real ones, so one divisor serves both; -1 stands for a dump not found or no presses.
    const auto each = [&](const std::string& what) {
      const auto found = totals.find(what + " " + r.timetable);
      return found == totals.end() || r.presses == 0 ? -1.0 : double(found->second) / double(r.presses);
    };
    r.instructionsEach = each("presses");
    r.nothingInstructionsEach = each("nothing");
    rows.push_back(r);
  }
  return rows;
}

void printGrowth(std::ostream& out, const std::vector<GrowthRow>& rows) {
  out << "\ngrowth, in process on xterm-256color in UTF-8 (instructions: callgrind, the input parsed, the pass\n"
      << " and the update; a press that changes nothing: on the title, the status line already up)\n";
  if (rows.empty()) {
    out << "  not measured: valgrind did not run\n";
    return;
  }
  char text[200];
  std::snprintf(text, sizeof text, "  %-22s %5s %8s %14s %12s %13s %16s %14s\n", "years x lessons/courses", "rows",
                "presses", "instr. each", "bytes each", "first screen", "no change: instr.", "no change: bytes");
  out << text;
  for (const GrowthRow& r : rows) {
    // The field widths repeat those of the heading above, so a column changed here must change
    // there too. A figure of -1 is printed as it is.
    std::snprintf(text, sizeof text, "  %-22s %5d %8ld %14.0f %12.1f %13ld %16.0f %14ld\n", r.timetable.c_str(), r.rows,
                  r.presses, r.instructionsEach, r.bytesEach, r.firstScreenBytes, r.nothingInstructionsEach,
                  r.nothingBytes);
    out << text;
  }
}

}  // namespace orario::bench
