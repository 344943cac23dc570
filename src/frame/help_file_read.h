// The help file read from the disk through the DOS layer's counted calls, so
// that a test can fail each of them.
#pragma once

#include <string>

#include "ui/help_file.h"

namespace quillery {

// Reads and parses the file. A file that is missing gives NotFound, one that
// cannot be read (or is no regular file) Unreadable, one that is damaged or
// far too large Damaged; each with no topics.
ui::HelpFile ReadHelpFile(const std::string& hostPath);

}  // namespace quillery
