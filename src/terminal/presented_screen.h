// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "base/cell_position.h"

namespace orario {

// What the terminal was last sent: the grid (its change count and the
// keyboard pointer's cell drawn on it) or the notice of a window too
// small. Forgotten whenever the terminal may show something else (a resize,
// a return from a stop): the next present sends it whole.
class PresentedScreen {
 public:
  void forget() { grid_ = notice_ = false; }

  bool noticeShown() const { return notice_; }
  void noticeSent() {
    notice_ = true;
    grid_ = false;
  }

  // The grid of that change count, with the pointer there, is what shows.
  bool gridShows(std::uint64_t generation, std::optional<CellPosition> pointer) const {
    return grid_ && generation_ == generation && pointer_ == pointer;
  }
  // The grid shows, whatever its change count, with the pointer there.
  bool gridShowsPointer(std::optional<CellPosition> pointer) const { return grid_ && pointer_ == pointer; }
  void gridSent(std::uint64_t generation, std::optional<CellPosition> pointer) {
    grid_ = true;
    notice_ = false;
    generation_ = generation;
    pointer_ = pointer;
  }
  // The window is large enough again: the notice no longer shows.
  void noticeGone() { notice_ = false; }

 private:
  bool grid_ = false;
  bool notice_ = false;
  std::uint64_t generation_ = 0;
  std::optional<CellPosition> pointer_;
};

}  // namespace orario
