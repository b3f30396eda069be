#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orario {

// What a file looked like at one moment: which file it is (device and
// inode), its size and its modification time to the nanosecond. Two stamps
// that differ mean someone wrote, replaced or truncated the file between.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file the name reaches now (symbolic links followed, as a
// save follows them), or nothing when no file is there.
std::optional<FileStamp> stampFile(const std::string& name);

}  // namespace orario
