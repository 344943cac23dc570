// The Look command: the decoded macro of the current entry on screen.
#pragma once

#include "browser/command_context.h"

namespace quillery {

// The Look command (key L, Enter on a file): the macro of the list's current
// entry decoded (a blank as a dot when the settings say so) in a window of 24 rows under a header row, moved
// through with the arrows and the page keys until Esc, Enter, F1 or F7; then
// the header row and the list come back as they were. A file that cannot be
// loaded is reported with the bell and the screen stays as it was; on an
// empty list nothing happens.
void LookCommand(const CommandContext& context);

}  // namespace quillery
