// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace orario::e2e {

struct ProcessOptions {
  std::string directory = ".";
  // Standard output goes to this file instead of being kept (a device such
  // as /dev/full too).
  std::string outputFile = {};
  std::chrono::milliseconds timeout = std::chrono::seconds(60);
  // In a session of its own, the program has no controlling terminal at all:
  // not even /dev/tty opens, as under cron.
  bool withoutTerminal = false;
};

struct ProcessResult {
  // The exit status, -n after a death by signal n; nothing when the program
  // was still running at the timeout (its process group is killed then).
  std::optional<int> status;
  std::string output;
  std::string errors;
};

// Runs a program (found on PATH when the name has no slash) with standard
// input from /dev/null, in a process group (or a session) of its own, and
// waits for it.
ProcessResult runProcess(const std::vector<std::string>& command, const ProcessOptions& options = {});

// A file's bytes, "" when it cannot be read.
std::string fileBytes(const std::string& path);

// The program's path on PATH, or "" when it is not installed.
std::string findOnPath(const std::string& name);

}  // namespace orario::e2e
