// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/failure.h"
#include "files/file_replacement.h"

namespace orario::testing {

// The Failure text of a replacement, or "" when it succeeded.
inline std::string replacementFailure(const std::string& name, const std::string& content) {
  try {
    replaceFile(name, content, "test");
    return "";
  } catch (const Failure& failure) {
    return failure.text();
  }
}

// A fresh directory for one test, made the current directory for its
// lifetime; the old current directory comes back and the directory goes.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orario-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    // Open to everyone, so that a child running as another user can work here.
    std::filesystem::permissions(path_, std::filesystem::perms::all);
    std::filesystem::current_path(path_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // A test may have locked a directory; open them all again to remove them.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + name);
}

inline std::string readBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in the current directory, one per line, sorted: shows a
// temporary file left behind.
inline std::string directoryListing(const std::string& directory = ".") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& n : names) listing += n + "\n";
  return listing;
}

// The files of a save's temporary names in the folder: what a killed save
// leaves.
inline std::vector<std::filesystem::path> temporaryFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.starts_with(".orario-") && name.ends_with(".tmp")) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The copies of old content that writes in place keep beside their file.
inline std::vector<std::filesystem::path> oldContentCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".orario-copia-")) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Sets the file's modification time `seconds` back, as if written then.
inline void ageFile(const std::filesystem::path& file, int seconds) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  if (utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    throw std::runtime_error("cannot age " + file.string());
  }
}

// Runs `body` in a forked child and returns the text it produced, or how it
// died. For what must not happen to the test process itself: a lowered
// file-size limit, another user id.
inline std::string runInChild(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    close(channel[0]);
    std::string result;
    try {
      result = body();
    } catch (const std::exception& e) {
      result = std::string("exception: ") + e.what();
    } catch (...) {
      result = "exception";
    }
    const char* data = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t n = write(channel[1], data, left);
      if (n <= 0) break;
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "child killed by signal " + std::to_string(WTERMSIG(status));
  return result;
}

// The child's answer when it could not become an unprivileged user.
inline const std::string cannotDropPrivileges = "cannot drop privileges";

// Runs `body` in a child as a user without privileges: as root the child
// becomes "nobody", so that permissions are enforced as for staff.
inline std::string runUnprivileged(const std::function<std::string()>& body) {
  return runInChild([&]() -> std::string {
    if (geteuid() == 0) {
      const gid_t nobodyGroup = 65534;
      const uid_t nobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(nobodyGroup) != 0 || setuid(nobody) != 0) return cannotDropPrivileges;
    }
    if (geteuid() == 0) return cannotDropPrivileges;
    return body();
  });
}

// A user to run as: the user id, the primary group, the other groups.
struct UserIdentity {
  uid_t user = 0;
  gid_t group = 0;
  std::vector<gid_t> groups;
};

// The child's answer when it could not become the user asked for.
inline const std::string cannotSwitchUser = "cannot switch user";

// In a forked child: becomes `who` for good. Only root can, so elsewhere false.
inline bool becomeUser(const UserIdentity& who) {
  if (geteuid() != 0) return false;
  return setgroups(who.groups.size(), who.groups.data()) == 0 && setgid(who.group) == 0 && setuid(who.user) == 0;
}

// Files of other users (a chown) and a second user to save as are root's
// to set up: elsewhere the tests that need them are skipped with this reason.
inline const char* const needsRoot = "needs root: it gives files to other users (chown) and saves as one of them";
inline bool canActAsOtherUsers() { return geteuid() == 0; }

// Runs `body` in a child as `who`, or answers cannotSwitchUser.
inline std::string runAs(const UserIdentity& who, const std::function<std::string()>& body) {
  return runInChild([&]() -> std::string { return becomeUser(who) ? body() : cannotSwitchUser; });
}

// Runs `body` in a child whose files may grow to `limit` bytes only; a
// write past it fails with EFBIG instead of killing the child. The child
// ignores the signal as the program's main does for itself (which only a
// run of the real binary shows): here only the code in between is tested.
inline std::string runWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& body) {
  return runInChild([&]() -> std::string {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return "setrlimit failed";
    return body();
  });
}

}  // namespace orario::testing
