// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace orario::e2e {

// What the kernel says of a running process, read from /proc.
struct ProcessSample {
  long cpuTicks = 0;              // user + system time, in clock ticks
  long long runNanoseconds = -1;  // time on a CPU, finer than the ticks; -1 when not kept
  long wakeUps = 0;               // voluntary context switches: each wait that ended
  long residentKb = 0;            // VmRSS
  long residentPeakKb = 0;        // VmHWM
  long privateDirtyKb = 0;        // Private_Dirty of smaps_rollup: what the process alone has written
};

// The one child of this process: the program a TerminalRun started. -1 when
// there is none.
pid_t onlyChild();

ProcessSample sampleProcess(pid_t pid);

// The directory the process works in.
std::string workingDirectory(pid_t pid);

}  // namespace orario::e2e
