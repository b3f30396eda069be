// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orario {

// What a window too small for the grid shows: "Finestra troppo piccola:
// servono 80 x N (ora C x R)" with the window's own size, on one line or,
// in a narrower window, over two. Inside tmux, when one row is all that is
// lacking, one more line says how to give up the row its status line takes:
// tmux in a window of 25 rows leaves a pane of 24. Each line is cut at the window's
// width, and there are no more lines than the window has rows.
std::vector<std::string> sizeNotice(int windowRows, int windowColumns, int neededRows, bool insideTmux = false);

}  // namespace orario
