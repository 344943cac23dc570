// The DOS command menu, the DOS shell and the macro editor launch.
#include "fileops/dos_command.h"

namespace quillery {

// Not yet available.
void EditCommand() {}

// Not yet available.
void DosCommandMenu() {}

}  // namespace quillery
