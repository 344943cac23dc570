// Copy, move and rename of the marked or the current entries.
#include "fileops/copy_move.h"

namespace quillery {

// Not yet available.
void CopyCommand() {}

// Not yet available.
void MoveCommand() {}

}  // namespace quillery
