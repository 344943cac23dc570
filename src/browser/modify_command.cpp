// The descRiption command: editing the description of the current or marked macros.
#include "browser/modify_command.h"

namespace quillery {

// Not yet available.
void ModifyCommand() {}

}  // namespace quillery
