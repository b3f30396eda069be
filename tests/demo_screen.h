#pragma once

#include <string>

#include "files/timetable_file.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/memory_console.h"
#include "screen/text_screen.h"

namespace orario::testing {

// The demo's first screen, as the program draws it: the grid the renderer's
// tests start from.
inline ScreenBuffer demoScreen() {
  const TimetableModel model = loadTimetableFile(std::string(ORARIO_SOURCE_DIR) + "/examples/CORSI.INP");
  MemoryConsole console;
  TextScreen screen(console);
  screen.setSize(screenColumns, consoleRowsFor(model));
  drawFullScreen(screen, model);
  return screen.buffer();
}

}  // namespace orario::testing
