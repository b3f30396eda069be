// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"

namespace orario {

// The failure text for an errno of an open, read, write or close of a
// timetable file. A missing file is "File not found" to the reader and a
// missing directory "Path/File access error" to the writer, so ENOENT is
// each caller's own.
std::string fileRefusalText(int error);

// A file that could not be written, with the errno that stopped it: the
// error report's text (fileRefusalText) and place as for any Failure.
class FileWriteFailure : public Failure {
 public:
  FileWriteFailure(int error, std::string place);
  int error() const { return error_; }

 private:
  int error_;
};

// What an errno means, in a few Italian words: "permesso negato", "disco
// pieno", "è una cartella" ... The one table for every message that gives
// a system's refusal in Italian: row 25, standard error, the recovery file.
// ENOENT is "cartella non trovata", as for a file to be made; a file to be
// read that is not there is the reader's own "file non trovato".
std::string_view errorReasonText(int error);

// What kind of thing went wrong when a timetable file was read. Each has a
// short Italian reason (reasonText) for a message that has room for little.
enum class ReadProblem : std::uint8_t {
  NotFound,          // "file non trovato"
  PermissionDenied,  // "permesso negato"
  IsDirectory,       // "è una cartella"
  NotRegularFile,    // a pipe or a device: "non è un file normale"
  BadPath,           // a name too long, a file where a directory is due, a loop of links
  DeviceError,       // any other refused read: "errore di lettura"
  TooLarge,          // far more than any timetable
  OutOfMemory,
  EndOfData,         // "fine del file inattesa"
  UnclosedQuote,     // a name whose closing quote never comes
  Overflow,          // a number outside -32768 ... 32767
  ValueRefused,      // a number the timetable cannot take there
  NoTimetable,       // no year or no hour a day: "non contiene un orario"
};

// A failed read as the user is told of it, in Italian and without a word of
// the program's insides: the file, the line the fault is on (0 when it is
// the file as a whole), what kind of fault, and what exactly is wrong there
// and what it must be ("colore 40, ammessi da 0 a 31"; "" when the reason
// says it all).
struct ReadError {
  ReadProblem problem = ReadProblem::DeviceError;
  std::string fileName;
  int line = 0;
  std::string detail;
  bool operator==(const ReadError&) const = default;
};

std::string_view reasonText(ReadProblem problem);
// "CORSI.INP, riga 6: colore 40, ammessi da 0 a 31"; "CORSI.INP: permesso
// negato"; "CORSI.INP non contiene un orario (anni 0, ore 0)". The name's
// control bytes shown escaped (shownName).
std::string explanationLine(const ReadError& error);
// The same place with the short reason: "CORSI.INP, riga 12: fine del file inattesa".
std::string reasonLine(const ReadError& error);

// The kind of a refused open or read, by its errno (ENOENT is NotFound).
ReadProblem refusedReadProblem(int error);

// A timetable file that could not be read: the error report's text and place
// as for any Failure, and the ReadError that explains it.
class TimetableReadFailure : public Failure {
 public:
  TimetableReadFailure(std::string text, std::string place, ReadError error)
      : Failure(std::move(text), std::move(place)), error_(std::move(error)) {}
  const ReadError& error() const { return error_; }

 private:
  ReadError error_;
};

// What the reader is reading, so that a file that ends or overflows there is
// explained by the field it was due to give.
enum class Field : std::uint8_t {
  FirstHeader,
  Years,
  Hours,
  SecondHeader,
  CourseCount,
  ThirdHeader,
  CourseName,
  YearA,
  YearB,
  HoursLeft,
  Colour,
  MarkerLine,
  Cell,
};

struct FieldDue {
  Field field = Field::FirstHeader;
  int course = 0;  // the record a course field belongs to
  int left = 0;    // records (from a name on) or cells still due, this one included
  int section = 0, year = 0, day = 0, hour = 0;  // where a cell is
};

// "il file finisce prima delle celle (ne mancano 40)". A file whose first
// byte is the end-of-data mark (Ctrl-Z) is "senza dati", not "vuoto".
std::string endOfDataDetail(const FieldDue& due, bool endsAtFirstByte = false);
// A number field with its value as written: "colore 40", "anno 3 della
// sezione A", "sezione A, anno 1, lunedì, ora 2: corso 7".
std::string fieldWithValue(const FieldDue& due, std::string_view value);
// "ore da collocare 99999, fuori dai limiti ..." for a number past -32768 ... 32767.
std::string overflowDetail(const FieldDue& due, std::string_view value);
// "il nome del corso 2 apre le virgolette e non le chiude".
std::string unclosedQuoteDetail(const FieldDue& due);

}  // namespace orario
