#include "files/timetable_file_errors.h"

#include <cerrno>

namespace orario {

std::string fileRefusalText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "Permission denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file-size limit: no more room for this file
      return "Disk full";
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case ENXIO:
      return "Path/File access error";
    default:
      return "Device I/O error";
  }
}

}  // namespace orario
