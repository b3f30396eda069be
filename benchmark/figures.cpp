// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"

#include <algorithm>
#include <cmath>

namespace orario::bench {

// Reduces the samples gathered in a run to the numbers reported: a nearest-rank quantile, a label
// for each input kind, one pool of the press times and a mean CPU time. The stored samples keep
// their order, since quantile sorts a copy.
double Latencies::quantile(double share) const {
  if (milliseconds.empty()) return 0;
  std::vector<double> sorted = milliseconds;
  std::sort(sorted.begin(), sorted.end());
  // Ranks count from 1: of 10 samples, share 0.5 takes the 5th smallest and 0.99 takes ceil(9.9),
  // the 10th. The clamp keeps share 0 from indexing before the start.
  const auto rank = static_cast<std::size_t>(std::ceil(share * double(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

const char* describe(Input input) {
  switch (input) {
    case Input::selectCourse: return "select a course";
    case Input::placeLesson: return "place a lesson";
    case Input::pickUp: return "pick a lesson up";
    case Input::drop: return "drop it elsewhere";
    case Input::abandon: return "\"Rinuncia\"";
    case Input::deleteLesson: return "\"Cancella\"";
    case Input::loadFile: return "\"Leggi File\", other lessons: Enter";
    case Input::saveFile: return "\"Salva File\": Enter";
    case Input::searchHighlight: return ":set hlsearch! (Enter)";
    case Input::fileWrite: return ":w (Enter)";
  }
  return "";
}

Latencies ProgramFigures::allInputs() const {
  Latencies all;
  for (const auto& [input, samples] : latency) {
    if (!isPress(input)) continue;
    all.milliseconds.insert(all.milliseconds.end(), samples.milliseconds.begin(), samples.milliseconds.end());
  }
  return all;
}

double ProgramFigures::cpuMicrosecondsPerInput() const {
  // A mean is never negative, so -1 can only mean that no press was sampled.
  if (cpuMicroseconds.empty()) return -1;
  double total = 0;
  for (const double us : cpuMicroseconds) total += us;
  return total / double(cpuMicroseconds.size());
}

}  // namespace orario::bench
