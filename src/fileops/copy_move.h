// Copy, move and rename of the marked or the current entries.
#pragma once

namespace quillery {

// The Copy command (key C).
void CopyCommand();

// The Move/Rename command (key M).
void MoveCommand();

}  // namespace quillery
