// The Print command: listing the current or the marked macros.
#pragma once

#include <string>

#include "browser/command_context.h"
#include "browser/dir_list.h"
#include "settings/config_record.h"

namespace quillery {

// The Print command (key P) on the context's list with its settings and run date.
void PrintCommand(const CommandContext& context);
// Lists the marked files of the list, or after a question the current entry
// when nothing is marked, to the destination of settings.outputMode, on the
// full-screen progress window; each file is unmarked when its run ends,
// except after "All Jobs", which leaves that file and the ones after it
// marked. A file that fails is reported with the bell and the job goes on;
// the count of printed files (or that the user cancelled) ends the command.
// The screen is then as it was, with the list drawn again for its marks. An
// empty list does nothing.
void PrintCommand(MacroDirList& list, const ConfigRecord& settings, const std::string& runDate);

}  // namespace quillery
