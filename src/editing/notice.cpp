// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/notice.h"

namespace orario {

// Keeps row 25's single notice in edit.notice, where an empty text means that none stands.
void showNotice(EditState& edit, std::string text, bool failure) { edit.notice = Notice{std::move(text), failure}; }

bool dismissNotice(EditState& edit) {
  if (edit.notice.text.empty()) return false;
  edit.notice = Notice{};
  return true;
}

}  // namespace orario
