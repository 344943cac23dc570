// The Print command: listing the current or the marked macros.
#pragma once

namespace quillery {

// The Print command (key P).
void PrintCommand();

}  // namespace quillery
