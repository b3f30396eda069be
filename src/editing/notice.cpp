/*
 * Keeps a notice in the edit state together with the row 25 cells it covers, so that the row can
 * be restored afterwards. An empty text is what marks that no notice stands.
 */
#include "editing/notice.h"

#include "editing/editor_drawing.h"
#include "screen/cp437.h"
#include "screen/layout.h"
#include "screen/row_cells.h"

namespace orario {

void showNotice(const TextScreen& screen, EditState& edit, std::string text, bool failure) {
  if (edit.notice.text.empty()) edit.notice.under = readRowCells(screen, layout::noticeRow);
  edit.notice.text = std::move(text);
  edit.notice.failure = failure;
}

void dismissNotice(TextScreen& screen, const TimetableModel& model, EditState& edit) {
  if (edit.notice.text.empty()) return;
  writeRowCells(screen, layout::noticeRow, edit.notice.under);
  // Cleared before the drawing, or drawEditor would put the notice back; the cells are restored by
  // hand because drawEditor does not blank that row.
  edit.notice = Notice{};
  drawEditor(screen, model, edit);
}

void drawNotice(TextScreen& screen, const Notice& notice) {
  std::string row = cp437Text(notice.text);
  row.resize(screenColumns, ' ');
  if (notice.failure) {
    screen.setColour(layout::failureNoticeForeground, layout::failureNoticeBackground);
  } else {
    screen.setColour(layout::infoNoticeForeground, layout::infoNoticeBackground);
  }
  screen.moveCursor(layout::noticeRow, 1);
  screen.writeText(row);
}

}  // namespace orario
