// Copy, move and rename of the marked or the current entries.
#pragma once

#include <cstdint>

#include "browser/command_context.h"

namespace quillery {

// The Copy command (key C): the marked entries, or the current one, copied to
// a typed directory (or, for the current one alone, to a typed name); the
// list is read again afterwards.
void CopyCommand(const CommandContext& context);

// The Move/Rename command (key M): the marked entries moved to a typed
// directory and taken out of the list, or, with nothing marked, the current
// entry renamed.
void MoveCommand(const CommandContext& context);

// Renames entry index (1-based) of the list to a typed name, which may move
// it to another directory of its drive.
void RenameEntry(MacroDirList& list, uint16_t index);

}  // namespace quillery
