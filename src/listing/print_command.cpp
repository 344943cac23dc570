// The Print command: listing the current or the marked macros.
#include "listing/print_command.h"

namespace quillery {

// Not yet available.
void PrintCommand() {}

}  // namespace quillery
