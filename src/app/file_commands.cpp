#include "app/file_commands.h"

namespace orario {

// The dialogue of the two file buttons is not built yet: the buttons are
// reached and do nothing.
void onLoadPress(AppState&) {}
void onSavePress(AppState&) {}

}  // namespace orario
