// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "files/known_files.h"
#include "files/timetable_file_errors.h"
#include "model/timetable_model.h"

namespace orario {

// The first name the recovery file takes, and the form of the others:
// orario-recupero-2.INP, orario-recupero-3.INP, ...
std::string recoveryFileName(int number);

// A recovery file not written: the report "Disk full in writeRecoveryFile
// (orario-recupero.INP)" as for any file, and the name for the Italian line.
class RecoveryFileFailure : public FileWriteFailure {
 public:
  RecoveryFileFailure(int error, std::string fileName);
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// Writes the timetable, in the timetable file format, to a file that did
// not exist before in the directory `directory` (an open descriptor or
// AT_FDCWD): the first free name of recoveryFileName(1), (2), ... An
// existing file is never opened for writing. The file is flushed to disk
// before the name is returned. It is no more open than the file it stands
// in for: `permissions` are its permission bits (the umask applies), their
// group part only when the file has the group given or can be given it.
//
// Throws RecoveryFileFailure when no file could be written, with the errno
// (EEXIST when every name is taken) and the name tried last. Nothing is
// left behind under that name.
std::string writeRecoveryFile(int directory, const TimetableModel& model, const StandInPermissions& permissions = {});

}  // namespace orario
