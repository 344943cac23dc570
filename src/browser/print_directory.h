// The directory listing printout.
#pragma once

namespace quillery {

// Prints the directory list page by page (Shift-F7).
void PrintDirectory();

}  // namespace quillery
