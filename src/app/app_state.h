// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "base/int16.h"
#include "editing/drawn_editor.h"
#include "editing/edit_state.h"
#include "files/directory_handle.h"
#include "files/known_files.h"
#include "model/timetable_model.h"
#include "mouse/mouse.h"
#include "screen/console_device.h"
#include "screen/text_screen.h"

namespace orario {

// Everything the program knows, for the whole run. Created in main (or by a
// test) over a console and passed by reference to every operation. The
// grids' last row is not kept: it follows from the model (gridLastRow).
struct AppState {
  explicit AppState(ConsoleDevice& device) : screen(device), mouse{device.mouse()} {}

  TextScreen screen;
  Mouse mouse;
  TimetableModel model;
  EditState edit;
  // What the screen was last drawn from: a pass draws what changed.
  DrawnEditor drawn;
  int16 dumpNumber = 1;
  std::string dumpPrefix = "orario";

  // The timetable as last read or written: the model differs from it
  // exactly when the user has something to lose.
  TimetableModel storedModel;
  // Each file this run read or wrote, as it was left then: a save onto one
  // that has changed since asks first.
  KnownFiles knownFiles;
  // Where the program started, for the recovery file.
  DirectoryHandle startDirectory;
  // The timetable start-up reads: CORSI.INP, or the file named on the
  // command line.
  std::string startTimetable = "CORSI.INP";
  // The folder named on the command line to start in ("" for none), for
  // the advice when it holds no CORSI.INP.
  std::string startFolder = "";
};

}  // namespace orario
