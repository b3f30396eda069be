// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

#include "export_fixture.h"
#include "file_test_support.h"

namespace orario {
namespace {

using testing::ScratchDirectory;
using testing::writeBytes;

TEST(CommandRun, HelpAndVersionGoToStandardOutputAMisuseToStandardErrorWithStatusTwo) {
  EXPECT_EQ(runCommand(parseCommandLine({"--help"}), "9.8.7").output, usageText());
  const CommandOutcome version = runCommand(parseCommandLine({"--version"}), "9.8.7");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output,
            "orario 9.8.7\nLicenza GPLv3+: GNU GPL versione 3 o successiva <https://gnu.org/licenses/gpl.html>.\n");
  EXPECT_EQ(version.errors, "");
  const CommandOutcome misuse = runCommand(parseCommandLine({"--bogus"}), "9.8.7");
  EXPECT_EQ(misuse.status, 2);
  EXPECT_EQ(misuse.output, "");
  // The error last, under a pointer to the usage, not scrolled away by it.
  EXPECT_EQ(misuse.errors, "Per sapere come si usa: orario --help\norario: argomento sconosciuto: --bogus\n");
}

struct ExportFailureCase {
  const char* name;
  std::string bytes;  // the file's content; nothing written when empty
  std::string errors;
};

// Eight years of five lessons need 57 rows: more than any console has.
const std::string eightYears =
    "Num Anni, Num; Ore; \r\n8,5\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
    "\"ITA\",1,0,6,14\r\n\r\n";
// The file ends right after the course records.
const std::string cutShort =
    "Num Anni, Num; Ore; \r\n1,1\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
    "\"ITA\",1,0,6,14\r\n";

TEST(CommandRun, ExportOfATimetableTheEditorRefusesFailsWithItsTextAndWritesNothing) {
  const ExportFailureCase cases[] = {
      {"assente.inp", "", "File not found in readTimetableFile (assente.inp)\nassente.inp: file non trovato\n"},
      {"corto.inp", cutShort,
       "Input past end of file in readTimetableFile (corto.inp, line 7)\n"
       "corto.inp, riga 7: il file finisce dopo l'ultimo corso: manca la riga \"&&\" (o una riga vuota)\n"},
      {"grande.inp", eightYears, "Orario NON Gestibile\ngrande.inp: servono 57 righe, al massimo 50\n"},
  };
  ScratchDirectory directory;
  for (const ExportFailureCase& c : cases) {
    if (!c.bytes.empty()) writeBytes(c.name, c.bytes);
    for (const CommandAction action : {CommandAction::Html, CommandAction::Csv}) {
      SCOPED_TRACE(::testing::Message() << c.name << (action == CommandAction::Html ? " html" : " csv"));
      const CommandOutcome outcome = runCommand({action, c.name, ""}, "1");
      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(outcome.output, "");
      EXPECT_EQ(outcome.errors, c.errors);
    }
  }
}

// The editor on a directory starts in it; one that went away since the
// command line was read is said so, and the current directory stays.
TEST(CommandRun, TheEditorOnADirectoryEntersIt) {
  ScratchDirectory directory;
  std::filesystem::create_directory("orari");
  const std::filesystem::path here = std::filesystem::current_path();
  EXPECT_EQ(enterStartDirectory(parseCommandLine({})), "");
  EXPECT_EQ(std::filesystem::current_path(), here);
  const Command onOrari = parseCommandLine({"orari"});
  std::filesystem::rename("orari", "archivio");
  EXPECT_EQ(enterStartDirectory(onOrari), "orario: impossibile entrare nella cartella orari: cartella non trovata");
  EXPECT_EQ(std::filesystem::current_path(), here);
  EXPECT_EQ(enterStartDirectory(parseCommandLine({"archivio"})), "");
  EXPECT_EQ(std::filesystem::current_path(), here / "archivio");
}

TEST(CommandRun, ExportReadsTheNamedFile) {
  ScratchDirectory directory;
  writeBytes("scuola.inp", testing::hostileTimetable());
  const CommandOutcome html = runCommand(parseCommandLine({"--html", "scuola.inp"}), "1");
  EXPECT_EQ(html.status, 0);
  EXPECT_EQ(html.errors, "");
  EXPECT_NE(html.output.find("<h1>Classe 2ª B</h1>"), std::string::npos);
  // Each sheet's foot names the file as it was given.
  EXPECT_NE(html.output.find("File: scuola.inp · Stampato il "), std::string::npos);
  const CommandOutcome csv = runCommand(parseCommandLine({"--csv", "scuola.inp"}), "1");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.errors, "");
  EXPECT_NE(csv.output.find("\r\nB,2,6,3,<b>\r\n"), std::string::npos);
}

}  // namespace
}  // namespace orario
