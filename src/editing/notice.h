#pragma once

#include <string>

#include "editing/edit_state.h"
#include "model/timetable_model.h"
#include "screen/text_screen.h"

namespace orario {

// Says `text` (UTF-8) on row 25 from the next drawing of the editor on,
// until dismissNotice: a failure in white on red, else in the status line's
// colours. Row 25 as the screen shows it now is kept to be put back; a
// notice that replaces another keeps the row the first one stood on.
void showNotice(const TextScreen& screen, EditState& edit, std::string text, bool failure);

// The notice gone: row 25 put back as it was under it and the editor drawn
// again, so the screen is what it would have been without the notice. Does
// nothing when no notice stands.
void dismissNotice(TextScreen& screen, const TimetableModel& model, EditState& edit);

// The notice over the whole of row 25, cut at the row's end.
void drawNotice(TextScreen& screen, const Notice& notice);

}  // namespace orario
