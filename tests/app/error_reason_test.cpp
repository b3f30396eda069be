// SPDX-License-Identifier: GPL-3.0-or-later
// One voice for the system's refusals: each errno has one Italian reason,
// the same on row 25, on standard error and for the recovery file, beside
// the error report's English text.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "app/file_notices.h"
#include "case_table.h"
#include "files/timetable_file_errors.h"

namespace orario {
namespace {

struct ReasonCase {
  int error;
  const char* italian;
  const char* report;
};

const ReasonCase reasonCases[] = {
    {EACCES, "permesso negato", "Permission denied"},
    {EPERM, "permesso negato", "Permission denied"},
    {EROFS, "disco di sola lettura", "Permission denied"},
    {ETXTBSY, "file in uso", "Permission denied"},
    {ENOSPC, "disco pieno", "Disk full"},
    {EDQUOT, "spazio concesso esaurito", "Disk full"},
    {EFBIG, "file troppo grande", "Disk full"},
    {ENOENT, "cartella non trovata", "Path/File access error"},
    {ESTALE, "cartella non trovata", "Device I/O error"},
    {ENOTDIR, "percorso non valido", "Path/File access error"},
    {EISDIR, "è una cartella", "Path/File access error"},
    {ENXIO, "non è un file normale", "Path/File access error"},
    {ELOOP, "troppi collegamenti", "Path/File access error"},
    {ENAMETOOLONG, "nome troppo lungo", "Path/File access error"},
    {EAGAIN, "file cambiato durante il salvataggio", "Device I/O error"},
    {EMFILE, "troppi file aperti", "Device I/O error"},
    {ENOMEM, "memoria esaurita", "Device I/O error"},
    {EIO, "errore del disco", "Device I/O error"},
    {EEXIST, "il file esiste già", "File already exists"},
    {EINVAL, "errore di sistema", "Device I/O error"},
};

TEST(ErrorReason, EachErrnoHasOneItalianReasonBesideItsReport) {
  for (const ReasonCase& c : reasonCases) {
    SCOPED_TRACE(c.italian);
    EXPECT_EQ(errorReasonText(c.error), c.italian);
    EXPECT_EQ(fileRefusalText(c.error), c.report);
    EXPECT_EQ(saveFailureNotice(c.error), std::string("Salvataggio non riuscito: ") + c.italian);
    EXPECT_EQ(FileWriteFailure(c.error, "x").text(), c.report);
  }
}

// A refused open for reading is said in the same words as a refused write.
TEST(ErrorReason, ARefusedReadIsSaidInTheSameWords) {
  const testing::TestCase<int, std::string_view> cases[] = {
      {EACCES, "permesso negato"}, {EPERM, "permesso negato"},       {EISDIR, "è una cartella"},
      {ENXIO, "non è un file normale"}, {ENOTDIR, "percorso non valido"}, {ENOENT, "file non trovato"},
      {EIO, "errore di lettura"},
  };
  testing::expectEachCase<int, std::string_view>(cases, [](int error) { return reasonText(refusedReadProblem(error)); });
}

}  // namespace
}  // namespace orario
