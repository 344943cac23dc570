// The directory listing printout.
#include "browser/print_directory.h"

namespace quillery {

// Not yet available.
void PrintDirectory() {}

}  // namespace quillery
