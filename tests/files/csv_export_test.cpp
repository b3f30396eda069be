// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson list read back by a CSV reader of its own, and set beside what
// the timetable reader made of the file.

#include "files/csv_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "export_fixture.h"
#include "files/timetable_file.h"
#include "screen/cp437.h"

namespace orario {
namespace {

using Record = std::vector<std::string>;

// A strict reader of RFC 4180: every record ends with CR LF, a field is
// either plain (no comma, quote, CR or LF) or quoted with its quotes doubled.
std::vector<Record> readCsv(const std::string& text) {
  std::vector<Record> records;
  std::size_t i = 0;
  while (i < text.size()) {
    Record record;
    // One field per pass: a comma leads to the next pass, CR LF ends the record, and anything else
    // throws.
    for (;;) {
      std::string field;
      // After a comma that ends the text, i equals the size; reading there gives a null character,
      // so the field is empty and the CR LF check below throws.
      if (text[i] == '"') {
        for (++i;;) {
          if (i >= text.size()) throw std::runtime_error("unclosed quote");
          // The doubled quote has to be tried before the single one, or the field would end too
          // early: "O""K" reads as O"K.
          if (text.compare(i, 2, "\"\"") == 0) {
            field += '"';
            i += 2;
          } else if (text[i] == '"') {
            ++i;
            break;
          } else {
            field += text[i++];
          }
        }
      } else {
        // Stopping at CR leaves it to the check below, which refuses a CR without its LF.
        while (i < text.size() && text[i] != ',' && text[i] != '\r') {
          if (text[i] == '"' || text[i] == '\n') throw std::runtime_error("quote or LF in a plain field");
          field += text[i++];
        }
      }
      record.push_back(field);
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      // Also catches text straight after a closing quote, and a file that stops in the middle of a
      // record.
      if (text.compare(i, 2, "\r\n") != 0) throw std::runtime_error("record not ended by CR LF");
      i += 2;
      break;
    }
    records.push_back(record);
  }
  return records;
}

const Record header = {"sezione", "anno", "giorno", "ora", "corso"};

TimetableModel hostileModel() { return parseTimetable(testing::hostileTimetable(), "CORSI.INP"); }

TEST(CsvExport, ReadsBackAsTheHeaderAndOneRecordPerLessonSectionAThenB) {
  const std::vector<Record> records = readCsv(formatCsvLessons(hostileModel()));
  // Rows go by section, then year, day and hour. A twin keeps its day and hour but takes the
  // course's section B year: "a,b" stands in year 2 of A and year 1 of B, both on day 5 at hour 1.
  const std::vector<Record> expected = {
      header,
      {"A", "1", "1", "1", "<b>"},
      {"A", "1", "1", "2", "Tè"},
      {"A", "1", "3", "2", "O\"K"},
      {"A", "1", "6", "3", "<b>"},
      {"A", "2", "2", "2", "R&D"},
      {"A", "2", "5", "1", "a,b"},
      {"B", "1", "5", "1", "a,b"},
      {"B", "2", "1", "1", "<b>"},
      {"B", "2", "6", "3", "<b>"},
  };
  EXPECT_EQ(records, expected);
}

// Each lesson as (section, year, day, hour, UTF-8 name).
using Lesson = std::tuple<std::string, int, int, int, std::string>;

// Walks the grid directly, without the exporter, so that the two results can be set against each
// other.
std::set<Lesson> lessonsOfModel(const TimetableModel& model) {
  std::set<Lesson> lessons;
  for (int section = 1; section <= 2; ++section) {
    for (int year = 1; year <= model.yearCount; ++year) {
      for (int day = 1; day <= 6; ++day) {
        for (int hour = 1; hour <= model.hourCount; ++hour) {
          const int course = model.timetable.get(year, day, hour, section);
          if (course == 0) continue;
          std::string name;
          for (const char c : model.courses[static_cast<std::size_t>(course)].name) {
            // Names are held as CP437 bytes while the export is UTF-8. The cast matters where char
            // is signed: è is byte 0x8A, which would otherwise turn negative.
            appendUtf8(name, unicodeFromCp437(static_cast<std::uint8_t>(c)));
          }
          lessons.insert({section == 1 ? "A" : "B", year, day, hour, name});
        }
      }
    }
  }
  return lessons;
}

TEST(CsvExport, HoldsEveryLessonOfTheReadersModelInBothSectionsAndNothingElse) {
  const TimetableModel model = hostileModel();
  const std::vector<Record> records = readCsv(formatCsvLessons(model));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], header);
  // A multiset keeps repeats. The comparison of sets below would hide a lesson written twice; the
  // comparison of sizes shows it.
  std::multiset<Lesson> exported;
  for (std::size_t i = 1; i < records.size(); ++i) {
    // Stops before the indexing below could run past a short record.
    ASSERT_EQ(records[i].size(), 5u);
    exported.insert({records[i][0], std::stoi(records[i][1]), std::stoi(records[i][2]), std::stoi(records[i][3]),
                     records[i][4]});
  }
  const std::set<Lesson> expected = lessonsOfModel(model);
  EXPECT_EQ(std::set<Lesson>(exported.begin(), exported.end()), expected);
  EXPECT_EQ(exported.size(), expected.size()) << "a lesson written twice";
  // Both sections are there: the twins of section B are lessons of their own.
  EXPECT_EQ(std::count_if(expected.begin(), expected.end(), [](const Lesson& l) { return std::get<0>(l) == "B"; }), 3);
}

TEST(CsvExport, TimetableWithoutLessonsIsTheHeaderAlone) {
  // One year of two hours and a single course, with its 6 hours still to place and no lessons
  // after it.
  const std::string file =
      "Num Anni, Num; Ore; \r\n1,2\r\nNumero Corsi\r\n 1 \r\nDen, Cur A, Cur B, Num Ore, Colore\r\n"
      "\"ITA\",1,1,6,14\r\n\r\n";
  // Compared as raw text, so the closing CR LF of the header is checked as well.
  EXPECT_EQ(formatCsvLessons(parseTimetable(file, "CORSI.INP")), "sezione,anno,giorno,ora,corso\r\n");
}

}  // namespace
}  // namespace orario
