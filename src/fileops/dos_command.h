// The DOS command menu, the DOS shell and the macro editor launch.
#pragma once

#include "browser/command_context.h"

namespace quillery {

// The Edit command (key E): opens the current macro in the macro editor of
// the settings (fileops/edit_command.cpp).
void EditCommand(const CommandContext& context);

// The DOS command menu (Ctrl-F1): the WordPerfect Shell or an interactive
// DOS shell, or one DOS command line. True when the Shell asked the program
// to end; the caller then ends it through the exit routine.
bool DosCommandMenu();

}  // namespace quillery
