// The setup menu and its screens.
#include "setup/setup_command.h"

namespace quillery {

// Not yet available.
void SetupCommand() {}

}  // namespace quillery
