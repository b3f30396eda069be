// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_probe.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orario::e2e {

namespace {

// Takes figures about a process from the text files under /proc, and finds the child to take them
// from. The readers go through readWhole, which yields an empty string for a file that cannot be
// opened, so a process that is gone leaves the sample's defaults or zeros instead of raising an
// error.
std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fields of /proc/PID/stat after the command name, which may hold
// blanks and parentheses of its own: field 3 (the state) comes first.
std::istringstream fieldsAfterName(pid_t pid) {
  const std::string stat = readWhole("/proc/" + std::to_string(pid) + "/stat");
  // The last parenthesis ends the name whatever it holds: "7 (a) b) S 1" leaves " S 1".
  const std::size_t close = stat.rfind(')');
  return std::istringstream(close == std::string::npos ? std::string() : stat.substr(close + 1));
}

long statusValue(const std::string& status, const std::string& name) {
  // The newline and colon pin the whole name, so voluntary_ctxt_switches is not found inside
  // nonvoluntary_ctxt_switches. The + 2 below skips both characters, and stol stops before a unit
  // such as " kB".
  const std::size_t at = status.find("\n" + name + ":");
  if (at == std::string::npos) return 0;
  return std::stol(status.substr(at + name.size() + 2));
}

}  // namespace

pid_t onlyChild() {
  const pid_t self = getpid();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename();
    // Entries that are not process numbers would make stol throw.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::istringstream fields = fieldsAfterName(static_cast<pid_t>(std::stol(name)));
    std::string state;
    pid_t parent = 0;
    if (fields >> state >> parent && parent == self) return static_cast<pid_t>(std::stol(name));
  }
  return -1;
}

ProcessSample sampleProcess(pid_t pid) {
  ProcessSample sample;
  std::istringstream fields = fieldsAfterName(pid);
  // Fields 3 to 15; utime and stime are 14 and 15.
  std::string field;
  for (int number = 3; number <= 13 && fields >> field; ++number) {
  }
  long user = 0, system = 0;
  if (fields >> user >> system) sample.cpuTicks = user + system;

  std::istringstream schedule(readWhole("/proc/" + std::to_string(pid) + "/schedstat"));
  long long run = 0;
  // Stays at -1 when the file is missing, so that it differs from a true zero.
  if (schedule >> run) sample.runNanoseconds = run;

  // The leading newline lets statusValue match a name on the very first line too.
  std::string status = "\n";  // appended, not concatenated: GCC 12 -O3 warns falsely of an overlap otherwise
  status += readWhole("/proc/" + std::to_string(pid) + "/status");
  sample.wakeUps = statusValue(status, "voluntary_ctxt_switches");
  sample.residentKb = statusValue(status, "VmRSS");
  sample.residentPeakKb = statusValue(status, "VmHWM");
  sample.privateDirtyKb = statusValue("\n" + readWhole("/proc/" + std::to_string(pid) + "/smaps_rollup"), "Private_Dirty");
  return sample;
}

std::string workingDirectory(pid_t pid) {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ignored).string();
}

}  // namespace orario::e2e
