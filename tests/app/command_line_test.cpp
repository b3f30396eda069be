// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "file_test_support.h"

namespace orario {
namespace {

// Checks how a list of program arguments becomes a command: the action it picks, the file,
// directory and heading that go with it, and the message when it is refused. One table drives most
// of this: the first test makes the files the rows rely on, then parses each row and compares the
// results. The other tests look at the wording of refusals, at control bytes in them and at the
// usage text.
struct ParseCase {
  // Views, not copies: what a row points at must outlive the table, as string literals and the two
  // heading constants do.
  std::vector<std::string_view> arguments;
  CommandAction action;
  std::string fileName;
  // The path as it was typed, a trailing slash included: "orari/" is expected back as "orari/",
  // with fileName left at the default CORSI.INP.
  std::string directory = "";
  // An empty heading given on the command line is expected to look the same as none at all.
  std::string heading = "";
};

// A heading is measured in characters, not bytes: 100 "è" are 200 bytes.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}
// This and tooLongHeading must stay above parseCases: globals of one file are initialised in
// order, and the rows hold views into both.
const std::string longestHeadingText = repeated("è", 100);
// One character over the limit, yet only 101 bytes against the 200 of the accepted heading: a
// limit counted in bytes could not pass both rows.
const std::string tooLongHeading = repeated("e", 101);

// Run where scuola.inp is a file, orari a directory and tubo a pipe.
const ParseCase parseCases[] = {
    {{}, CommandAction::Edit, "CORSI.INP"},
    {{"scuola.inp"}, CommandAction::Edit, "scuola.inp"},
    {{"orari/scuola.inp"}, CommandAction::Edit, "orari/scuola.inp"},
    {{"orari"}, CommandAction::Edit, "CORSI.INP", "orari"},
    {{"orari/"}, CommandAction::Edit, "CORSI.INP", "orari/"},
    {{"."}, CommandAction::Edit, "CORSI.INP", "."},
    {{"--help"}, CommandAction::Help, ""},
    {{"--version"}, CommandAction::Version, ""},
    {{"--html"}, CommandAction::Html, "CORSI.INP"},
    {{"--html", "scuola.inp"}, CommandAction::Html, "scuola.inp"},
    {{"--csv"}, CommandAction::Csv, "CORSI.INP"},
    {{"--csv", "../orari/2024 B.INP"}, CommandAction::Csv, "../orari/2024 B.INP"},
    {{"--verifica"}, CommandAction::Verify, "CORSI.INP"},
    {{"--verifica", "scuola.inp"}, CommandAction::Verify, "scuola.inp"},
    {{"--verifica", "--csv"}, CommandAction::Misuse, ""},
    {{"--verifica", "a", "b"}, CommandAction::Misuse, ""},
    {{"--html", "./-strano"}, CommandAction::Html, "./-strano"},
    {{"--xlsx"}, CommandAction::Xlsx, "CORSI.INP"},
    {{"--xlsx", "scuola.inp"}, CommandAction::Xlsx, "scuola.inp"},
    // The heading, before or after the rest, for the exports that print it.
    {{"--html", "--intestazione", "Scuola G. Verdi"}, CommandAction::Html, "CORSI.INP", "", "Scuola G. Verdi"},
    {{"--intestazione", "a.s. 2026/27 è", "--xlsx", "scuola.inp"}, CommandAction::Xlsx, "scuola.inp", "", "a.s. 2026/27 è"},
    {{"--xlsx", "scuola.inp", "--intestazione", longestHeadingText}, CommandAction::Xlsx, "scuola.inp", "", longestHeadingText},
    {{"--html", "--intestazione", ""}, CommandAction::Html, "CORSI.INP"},
    // "--" ends the options: a name after it may begin with "-".
    {{"--", "-strano"}, CommandAction::Edit, "-strano"},
    {{"--", "orari"}, CommandAction::Edit, "CORSI.INP", "orari"},
    {{"--"}, CommandAction::Edit, "CORSI.INP"},
    {{"--csv", "--", "-strano"}, CommandAction::Csv, "-strano"},
    {{"--html", "--", "--csv"}, CommandAction::Html, "--csv"},
    {{"--csv", "--"}, CommandAction::Csv, "CORSI.INP"},
    {{"--", "--help"}, CommandAction::Misuse, ""},  // no file of that name here
    {{"--", "-strano", "x"}, CommandAction::Misuse, ""},
    {{"--csv", "--", "-strano", "x"}, CommandAction::Misuse, ""},
    {{"--help", "--", "x"}, CommandAction::Misuse, ""},
    {{"-strano", "--"}, CommandAction::Misuse, ""},
    // Everything else is a misuse.
    {{"--help", "x"}, CommandAction::Misuse, ""},
    {{"--version", "--help"}, CommandAction::Misuse, ""},
    {{"--html", "a.inp", "b.inp"}, CommandAction::Misuse, ""},
    {{"--html", "--csv"}, CommandAction::Misuse, ""},
    {{"--csv", "-"}, CommandAction::Misuse, ""},
    {{"--csv", ""}, CommandAction::Misuse, ""},
    {{"CORSI.INP"}, CommandAction::Misuse, ""},  // no such file here
    {{"tubo"}, CommandAction::Misuse, ""},
    {{"/dev/null"}, CommandAction::Misuse, ""},
    {{"scuola.inp/x"}, CommandAction::Misuse, ""},
    {{"scuola.inp", "orari"}, CommandAction::Misuse, ""},
    {{"orari", "--help"}, CommandAction::Misuse, ""},
    {{"-h"}, CommandAction::Misuse, ""},
    {{"--HTML"}, CommandAction::Misuse, ""},
    {{"--html=CORSI.INP"}, CommandAction::Misuse, ""},
    {{""}, CommandAction::Misuse, ""},
    {{"--xlsx", "a.inp", "b.inp"}, CommandAction::Misuse, ""},
    {{"--csv", "--intestazione", "Scuola"}, CommandAction::Misuse, ""},
    {{"--intestazione", "Scuola"}, CommandAction::Misuse, ""},  // the editor prints no heading
    {{"--html", "--intestazione"}, CommandAction::Misuse, ""},
    {{"--intestazione", "--html"}, CommandAction::Misuse, ""},
    {{"--html", "--intestazione", "a", "--intestazione", "b"}, CommandAction::Misuse, ""},
    {{"--html", "--intestazione", "a\tb"}, CommandAction::Misuse, ""},
    {{"--html", "--intestazione", tooLongHeading}, CommandAction::Misuse, ""},
    {{"--intestazione", "Scuola", "--html", "--csv"}, CommandAction::Misuse, ""},
};

TEST(CommandLine, EachArgumentListGivesItsCommand) {
  // Some rows expect a refusal because nothing of that name exists, so what is made here decides
  // the outcome. CORSI.INP is left out on purpose of the table: no argument gives Edit with that
  // name, while naming it outright gives Misuse.
  testing::ScratchDirectory dir;
  testing::writeBytes("scuola.inp", "");
  // With this file there, "-strano" before "--" is refused for its leading dash and not for being
  // absent, and the same name after "--" can be opened.
  testing::writeBytes("-strano", "");
  std::filesystem::create_directory("orari");
  testing::writeBytes("orari/scuola.inp", "");
  // Stops the test if the pipe cannot be made: "tubo" would then be refused as an unknown name,
  // and its row would pass without trying a pipe.
  ASSERT_EQ(mkfifo("tubo", 0644), 0);
  for (const ParseCase& c : parseCases) {
    std::string shown;
    // Brackets keep empty arguments and spaces visible in a failure: {"--csv", ""} shows as
    // [--csv][].
    for (const std::string_view a : c.arguments) shown += "[" + std::string(a) + "]";
    SCOPED_TRACE(shown);
    const Command command = parseCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action);
    // A misuse row expects an empty name here even when a usable file was among the arguments.
    EXPECT_EQ(command.fileName, c.fileName);
    EXPECT_EQ(command.directory, c.directory);
    EXPECT_EQ(command.heading, c.heading);
    // A misuse always says what was wrong; nothing else has a problem.
    EXPECT_EQ(command.problem.empty(), c.action != CommandAction::Misuse) << command.problem;
  }
}

TEST(CommandLine, MisuseNamesTheArgumentItDidNotKnow) {
  EXPECT_NE(parseCommandLine({"--colori"}).problem.find("--colori"), std::string::npos);
  // Each option is valid alone; the message has to name the second, the one that clashes.
  EXPECT_NE(parseCommandLine({"--csv", "--html"}).problem.find("--html"), std::string::npos);
  // The whole text is compared, so CORSI.IMP must not exist where the test runs.
  EXPECT_EQ(parseCommandLine({"CORSI.IMP"}).problem, "argomento sconosciuto: CORSI.IMP (né un file né una cartella)");
}

// A hostile name reaches no terminal raw: its control bytes are spelt out.
TEST(CommandLine, MisuseShowsTheControlBytesOfANameEscaped) {
  // Only the control bytes change: \x1b and \a become a backslash, an x and two hex digits, while
  // the printable "]0;x" between them stays.
  EXPECT_EQ(parseCommandLine({"\x1b]0;x\a.INP"}).problem,
            "argomento sconosciuto: \\x1b]0;x\\x07.INP (né un file né una cartella)");
  EXPECT_EQ(parseCommandLine({"--\x1b[2J"}).problem, "argomento sconosciuto: --\\x1b[2J");
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // 2 would become part of \x9b.
  EXPECT_EQ(parseCommandLine({"--csv", "-\x9b" "2J"}).problem, "nome di file non valido: -\\x9b2J");
}

TEST(CommandLine, UsageTellsWhatANewcomerNeeds) {
  const std::string usage = usageText();
  // The spaces in "P " and " -- " matter: a bare "--" would be found in any long option, and a
  // bare "P" in CORSI.INP.
  for (const std::string needle : {"CORSI.INP", "FILE | DIR", "Esc", "Ctrl-Z", "Ctrl-Y", "P ", "D i docenti", "V la settimana", "magenta", "Mouse", "--html", "--csv", "--xlsx", "--verifica", "--intestazione", "--help",
                                   "--version", " -- ", "man orario", "cp " ORARIO_EXAMPLES_DIR "/VUOTO.INP CORSI.INP",
                                   ORARIO_DOCS_DIR "/file-format.md"}) {
    EXPECT_NE(usage.find(needle), std::string::npos) << needle;
  }
  // Run from neither the build folder nor an install, as this test is, it
  // names the configured install's files, not a checkout's.
  EXPECT_EQ(usage.find("docs/"), std::string::npos);
  // Short: it fits one terminal screen without scrolling.
  EXPECT_LE(std::count(usage.begin(), usage.end(), '\n'), 24);
}

}  // namespace
}  // namespace orario
