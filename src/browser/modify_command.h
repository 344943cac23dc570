// The descRiption command: editing the description of the current or marked macros.
#pragma once

#include "browser/command_context.h"

namespace quillery {

// The descRiption command (key R): asks, then for each marked macro (or the
// current one) edits its description on row 25 and rewrites the file's
// description packet. The list shows a new text, with the new file's size and
// stamp, only once the new file is in place; a file that cannot be rewritten
// is reported and the run goes on with the next. Every processed entry ends
// unmarked. An empty list does nothing.
void ModifyCommand(const CommandContext& context);

}  // namespace quillery
