#include "files/file_stamp.h"

#include <sys/stat.h>

namespace orario {

std::optional<FileStamp> stampFile(const std::string& name) {
  struct stat info {};
  if (name.find('\0') != std::string::npos || stat(name.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
                   static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

}  // namespace orario
