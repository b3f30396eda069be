// SPDX-License-Identifier: GPL-3.0-or-later
// The notice a window too small for the grid shows, line by line.

#include "terminal/size_notice.h"

#include <gtest/gtest.h>

namespace orario {
namespace {

// Runs sizeNotice on windows of many sizes and compares the lines it gives, whole, so that no case
// may return a line too many. The full sentence is 54 characters long: at 54 columns it stays on
// one line, at 53 it breaks after the colon. Lines still too long are cut at the window's width,
// and lines beyond its rows are dropped, as the 10-column and 1-row cases show.
TEST(SizeNotice, SaysWhatIsNeededAndWhatThereIsWithinTheWindow) {
  const std::string tmuxLine = "tmux: Ctrl-b : set -g status off libera una riga";
  const struct {
    // Rows come first here, but the notice puts columns first: 24, 80 reads as "80 x 24".
    int rows, columns, needed;
    bool tmux;
    std::vector<std::string> lines;
  } cases[] = {
      {24, 80, 25, false, {"Finestra troppo piccola: servono 80 x 25 (ora 80 x 24)"}},
      {24, 80, 50, false, {"Finestra troppo piccola: servono 80 x 50 (ora 80 x 24)"}},
      {30, 70, 25, false, {"Finestra troppo piccola: servono 80 x 25 (ora 70 x 30)"}},
      {24, 54, 25, false, {"Finestra troppo piccola: servono 80 x 25 (ora 54 x 24)"}},
      {24, 53, 25, false, {"Finestra troppo piccola:", "servono 80 x 25 (ora 53 x 24)"}},
      {20, 10, 25, false, {"Finestra t", "servono 80"}},
      {1, 39, 50, false, {"Finestra troppo piccola:"}},
      // Inside tmux: its status line's row, where that one row is all that is short.
      {24, 80, 25, true, {"Finestra troppo piccola: servono 80 x 25 (ora 80 x 24)", tmuxLine}},
      {49, 120, 50, true, {"Finestra troppo piccola: servono 80 x 50 (ora 120 x 49)", tmuxLine}},
      {23, 80, 25, true, {"Finestra troppo piccola: servono 80 x 25 (ora 80 x 23)"}},
      {24, 50, 50, true, {"Finestra troppo piccola:", "servono 80 x 50 (ora 50 x 24)"}},
      {24, 79, 25, true, {"Finestra troppo piccola: servono 80 x 25 (ora 79 x 24)"}},
      {24, 41, 25, true, {"Finestra troppo piccola:", "servono 80 x 25 (ora 41 x 24)"}},
      {2, 40, 25, true, {"Finestra troppo piccola:", "servono 80 x 25 (ora 40 x 2)"}},
      {30, 70, 25, true, {"Finestra troppo piccola: servono 80 x 25 (ora 70 x 30)"}},
  };
  // tmux's hint needs exactly one missing row and at least 80 columns: 23 rows or 79 columns give
  // none.
  for (const auto& c : cases) {
    EXPECT_EQ(sizeNotice(c.rows, c.columns, c.needed, c.tmux), c.lines)
        << c.columns << " x " << c.rows << (c.tmux ? " in tmux" : "");
  }
}

}  // namespace
}  // namespace orario
