// The Look command: the decoded macro of the current entry on screen.
#include "listing/look_command.h"

namespace quillery {

// Not yet available.
void LookCommand() {}

}  // namespace quillery
