/*
 * Times parsing, loading, formatting and saving one timetable in turn, after a first save has
 * shown that the file reads back equal to the model. The loads read the file which that save left.
 */
#include "file_rates.h"

#include <chrono>
#include <functional>
#include <stdexcept>

#include "files/timetable_file.h"

namespace orario::bench {

namespace {

// Runs the operation for at least a second; the number of runs per second.
double perSecond(const std::function<void()>& operation) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  long runs = 0;
  std::chrono::duration<double> elapsed{};
  do {
    // The clock is read once per ten runs, so that it weighs little on a short operation; even a
    // slow one runs ten times.
    for (int i = 0; i < 10; ++i) operation();
    runs += 10;
    elapsed = Clock::now() - start;
  } while (elapsed.count() < 1.0);
  // Divided by the time really taken, which runs past the second: 30 runs in 1.2 s give 25.
  return double(runs) / elapsed.count();
}

}  // namespace

FileRates measureFileRates(const TimetableModel& model, const std::string& directory) {
  const std::string bytes = formatTimetable(model);
  const std::string path = directory + "/ORARIO.INP";
  writeTimetableFile(model, path);
  if (loadTimetableFile(path) != model) throw std::runtime_error("the saved timetable does not read back");

  FileRates rates;
  rates.fileBytes = static_cast<long>(bytes.size());
  long seen = 0;  // keeps the results in use
  rates.parses = perSecond([&] { seen += parseTimetable(bytes, path).courseCount; });
  rates.loads = perSecond([&] { seen += loadTimetableFile(path).courseCount; });
  rates.formats = perSecond([&] { seen += static_cast<long>(formatTimetable(model).size()); });
  rates.saves = perSecond([&] { writeTimetableFile(model, path); });
  if (seen == 0) throw std::runtime_error("nothing was read");
  return rates;
}

}  // namespace orario::bench
