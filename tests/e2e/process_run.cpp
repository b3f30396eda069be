// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace orario::e2e {

// Runs a program to its end or its timeout and collects what it wrote. Its output goes through
// temporary files, not pipes, so the parent can simply poll for the exit without draining
// anything, then read the files back and delete them.
std::string fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

namespace {

std::string temporaryFile() {
  char pattern[] = "/tmp/orario-process-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) throw std::runtime_error("no temporary file");
  // The empty file stays behind to hold the name; the child opens it again by path.
  close(fd);
  return pattern;
}

std::string takeFile(const std::string& path) {
  std::string bytes = fileBytes(path);
  std::filesystem::remove(path);
  return bytes;
}

void redirect(const std::string& path, int flags, int target) {
  const int fd = open(path.c_str(), flags, 0600);
  // _exit skips the exit handlers and stdio buffers copied from the parent by fork.
  if (fd < 0 || dup2(fd, target) < 0) _exit(126);
  close(fd);
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& command, const ProcessOptions& options) {
  const std::string outputPath = options.outputFile.empty() ? temporaryFile() : options.outputFile;
  const std::string errorPath = temporaryFile();
  std::vector<char*> argv;
  // argv points into these copies, because execvp wants mutable, null-terminated strings; they
  // must outlive it.
  std::vector<std::string> arguments = command;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // A new session is a new process group too, of which the child must not
    // already be the leader: the parent leaves it alone then.
    if (!options.withoutTerminal) {
      setpgid(0, 0);
    } else if (setsid() < 0) {
      _exit(126);
    }
    // Comes before the redirects, so a relative outputFile is resolved in options.directory.
    if (chdir(options.directory.c_str()) != 0) _exit(126);
    redirect("/dev/null", O_RDONLY, STDIN_FILENO);
    redirect(outputPath, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(errorPath, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. The caller sees 127 as the exit status, against 126 for a
    // failed setup step.
    _exit(127);
  }
  if (!options.withoutTerminal) setpgid(child, child);  // also here, so that the group exists before any kill

  ProcessResult result;
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      // An exit with 3 gives 3, a death by SIGKILL gives -9.
      result.status = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      // The negative number addresses the whole group, so descendants still in it die too. The
      // wait after it reaps the child, and result.status stays empty to mark the timeout.
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (options.outputFile.empty()) result.output = takeFile(outputPath);
  result.errors = takeFile(errorPath);
  return result;
}

std::string findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream directories(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    // An empty entry, as in "/bin::/usr/bin", means the current directory.
    const std::filesystem::path candidate = std::filesystem::path(directory.empty() ? "." : directory) / name;
    // Directories can pass the X_OK test as well, hence the second check.
    if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return "";
}

}  // namespace orario::e2e
