// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/timetable_file_errors.h"

#include <array>
#include <cerrno>

#include "base/shown_name.h"
#include "model/week_words.h"

namespace orario {

namespace {

// The verb agrees with the count: 1 gives "ne manca 1", 40 gives "ne mancano 40". The counts
// passed in include the record or cell the data stopped at, so the smallest that readCourses and
// readCells set is 1.
std::string missing(int count) {
  return count == 1 ? "ne manca 1" : "ne mancano " + std::to_string(count);
}

// A course field's name after "prima ": what the record still lacked.
std::string_view courseFieldDue(Field field) {
  // endOfDataDetail asks only for the four fields that follow a name, so the default can stand for
  // Colour. A new course field needs a case of its own here, or its absence would be told as that
  // of the colour.
  switch (field) {
    case Field::YearA:
      return "dell'anno della sezione A";
    case Field::YearB:
      return "dell'anno della sezione B";
    case Field::HoursLeft:
      return "delle ore da collocare";
    default:
      return "del colore";
  }
}

// A section other than 2 reads as A. Section 2, year 1, hour 3 gives "sezione B, anno 1, ", then
// the day's name, then ", ora 3".
std::string cellPlace(const FieldDue& due) {
  const std::string day = dayName(due.day);
  return std::string("sezione ") + (due.section == 2 ? "B" : "A") + ", anno " + std::to_string(due.year) + ", " +
         std::string(day) + ", ora " + std::to_string(due.hour);
}

}  // namespace

// Folds many errnos into a few texts. The reader's failToRead tests ENOENT before it calls this,
// so the ENOENT case below never answers for its missing file. EISDIR and ENXIO reach it also
// without a failed call: readFileData passes them itself for a folder or for anything else that is
// not a regular file.
std::string fileRefusalText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "Permission denied";
    case EEXIST:
      return "File already exists";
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

// The text alone cannot tell a full disk from a spent quota, both being "Disk full". The errno is
// kept beside it so that a handler can still get the exact reason from errorReasonText.
FileWriteFailure::FileWriteFailure(int error, std::string place)
    : Failure(fileRefusalText(error), std::move(place)), error_(error) {}

// Finer than fileRefusalText: EACCES, EROFS and ETXTBSY share one text there and have three here.
// The views returned are of string literals, so they stay valid after the call.
std::string_view errorReasonText(int error) {
  switch (error) {
    case EACCES:  // also a link the program will not follow in a shared folder
    case EPERM:
      return "permesso negato";
    case EROFS:
      return "disco di sola lettura";
    case ETXTBSY:
      return "file in uso";
    case ENOSPC:
      return "disco pieno";
    case EDQUOT:
      return "spazio concesso esaurito";
    case EFBIG:
      return "file troppo grande";
    case ENOENT:  // a folder of the name that is not there
    case ESTALE:  // the folder removed on a network disk
      return "cartella non trovata";
    case ENOTDIR:
      return "percorso non valido";
    case EISDIR:
      return "è una cartella";
    case ENXIO:  // a pipe, a socket or a device
      return "non è un file normale";
    case ELOOP:
      return "troppi collegamenti";
    case ENAMETOOLONG:
      return "nome troppo lungo";
    case EAGAIN:  // the file was replaced while it was being written
      return "file cambiato durante il salvataggio";
    case EMFILE:
    case ENFILE:
      return "troppi file aperti";
    case ENOMEM:
      return "memoria esaurita";
    case EIO:
      return "errore del disco";
    case EEXIST:
      return "il file esiste già";
    default:
      return "errore di sistema";
  }
}

// There is no default, so a compiler that warns of unhandled enumerators can point here when
// ReadProblem gains one.
std::string_view reasonText(ReadProblem problem) {
  switch (problem) {
    case ReadProblem::NotFound:
      return "file non trovato";
    // A refused open said in the words of any other refusal.
    case ReadProblem::PermissionDenied:
      return errorReasonText(EACCES);
    case ReadProblem::IsDirectory:
      return errorReasonText(EISDIR);
    case ReadProblem::NotRegularFile:
      return errorReasonText(ENXIO);
    case ReadProblem::BadPath:
      // refusedReadProblem has already folded ENOTDIR, ENAMETOOLONG and ELOOP into BadPath, so a
      // read gives the same words for all three. The separate texts for a long name or too many
      // links are not reached from here.
      return errorReasonText(ENOTDIR);
    case ReadProblem::DeviceError:
      return "errore di lettura";
    case ReadProblem::TooLarge:
      return "file troppo grande";
    case ReadProblem::OutOfMemory:
      return "memoria esaurita";
    case ReadProblem::EndOfData:
      return "fine del file inattesa";
    case ReadProblem::UnclosedQuote:
      return "virgolette non chiuse";
    case ReadProblem::Overflow:
      return "numero fuori dai limiti";
    case ReadProblem::ValueRefused:
      return "valore non ammesso";
    case ReadProblem::NoTimetable:
      return "non contiene un orario";
  }
  // Reached only by a value that is none of the enumerators; without it the function would end
  // with no value returned, which is undefined.
  return "errore di lettura";
}

namespace {

std::string placeOf(const ReadError& error) {
  const std::string name = shownName(error.fileName);
  return error.line > 0 ? name + ", riga " + std::to_string(error.line) : name;
}

}  // namespace

std::string explanationLine(const ReadError& error) {
  // Said of the file as a whole, whatever line its sizes are on.
  if (error.problem == ReadProblem::NoTimetable) {
    return error.fileName + " " + std::string(reasonText(error.problem)) + " (" + error.detail + ")";
  }
  // The detail replaces the short reason rather than following it, so a detail has to make sense
  // alone after the place. failToRead leaves it empty, and the reason speaks instead.
  return placeOf(error) + ": " + (error.detail.empty() ? std::string(reasonText(error.problem)) : error.detail);
}

std::string reasonLine(const ReadError& error) {
  return placeOf(error) + ": " + std::string(reasonText(error.problem));
}

// Takes both the errnos of failed calls and the EISDIR and ENXIO that readFileData chooses from
// the file's type.
ReadProblem refusedReadProblem(int error) {
  switch (error) {
    case ENOENT:
      return ReadProblem::NotFound;
    case EACCES:
    case EPERM:
      return ReadProblem::PermissionDenied;
    case EISDIR:
      return ReadProblem::IsDirectory;
    case ENXIO:  // what the reader calls anything that is neither a file nor a directory
      return ReadProblem::NotRegularFile;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ReadProblem::BadPath;
    // What says nothing of the name or of the rights to it ends here: EIO, but also EMFILE or
    // ENOMEM, all told as "errore di lettura".
    default:
      return ReadProblem::DeviceError;
  }
}

// Words the end of the data by the field last announced with expect, so the parser must announce
// each field before it reads it; otherwise the message names the field before.
std::string endOfDataDetail(const FieldDue& due, bool endsAtFirstByte) {
  const std::string ends = "il file finisce ";
  switch (due.field) {
    case Field::FirstHeader:
      // The reader cuts its data at the mark, so an empty file and one that begins with the mark
      // both have nothing to read. Only the flag tells them apart.
      return endsAtFirstByte ? "il file è senza dati: il primo byte è Ctrl-Z, il segno della loro fine" : "il file è vuoto";
    case Field::Years:
      return ends + "prima del numero degli anni";
    case Field::Hours:
      return ends + "prima del numero delle ore al giorno";
    case Field::SecondHeader:
      return ends + "prima della riga \"Numero Corsi\"";
    case Field::CourseCount:
      return ends + "prima del numero dei corsi";
    case Field::ThirdHeader:
      return ends + "prima della riga \"Den, Cur A, Cur B, Num Ore, Colore\"";
    // readCourses sets left to courseCount - i + 1. With 5 courses, data that stops before the
    // third gives "prima del corso 3 (ne mancano 3)", and before the first "prima dei corsi (ne
    // mancano 5)".
    case Field::CourseName:
      // Past the first record the course it stopped at is named.
      if (due.course > 1) return ends + "prima del corso " + std::to_string(due.course) + " (" + missing(due.left) + ")";
      return ends + "prima dei corsi (" + missing(due.left) + ")";
    // Here the name was read and the record broken off, so the course is named with the first
    // field it lacks and no count is given.
    case Field::YearA:
    case Field::YearB:
    case Field::HoursLeft:
    case Field::Colour:
      return ends + "nel corso " + std::to_string(due.course) + ", prima " + std::string(courseFieldDue(due.field));
    // By now every course is complete. An empty line would have been enough, since parseTimetable
    // takes a line other than the marker to mean no cells.
    case Field::MarkerLine:
      return ends + "dopo l'ultimo corso: manca la riga \"&&\" (o una riga vuota)";
    // left starts at 2 x years x days x hours and drops by one for each cell. If that is 120 and
    // 80 were read, the text says "ne mancano 40".
    case Field::Cell:
      return ends + "prima delle celle (" + missing(due.left) + ")";
  }
  return ends + "prima del previsto";
}

// The value comes as text and not as an int16, so that a number too large for int16, such as
// 99999, can be shown as the file has it.
std::string fieldWithValue(const FieldDue& due, std::string_view value) {
  // A string copy, because operator+ is used below to join it to the literals.
  const std::string number(value);
  switch (due.field) {
    case Field::Years:
      return "numero degli anni " + number;
    case Field::Hours:
      return "numero delle ore al giorno " + number;
    case Field::CourseCount:
      return "numero dei corsi " + number;
    case Field::YearA:
      return "anno " + number + " della sezione A";
    case Field::YearB:
      return "anno " + number + " della sezione B";
    case Field::HoursLeft:
      return "ore da collocare " + number;
    case Field::Colour:
      return "colore " + number;
    case Field::Cell:
      return cellPlace(due) + ": corso " + number;
    // The headers, the course name and the marker line are not read as numbers; they would get
    // this neutral wording.
    default:
      return "numero " + number;
  }
}

std::string overflowDetail(const FieldDue& due, std::string_view value) {
  return fieldWithValue(due, value) + ", fuori dai limiti dei numeri (da -32768 a 32767)";
}

// Expects the field that was due when the quote opened, which the reader keeps apart, and not the
// later one at which the data ran out.
std::string unclosedQuoteDetail(const FieldDue& due) {
  const std::string name = due.field == Field::CourseName ? "il nome del corso " + std::to_string(due.course) : "il testo";
  return name + " apre le virgolette e non le chiude";
}

}  // namespace orario
