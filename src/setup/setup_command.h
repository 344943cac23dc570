// The setup menu and its screens.
#pragma once

#include "browser/command_context.h"

namespace quillery {

// The Setup command (Shift-F1): the Setup menu in a full-screen window over
// the main screen; returns when the user leaves the menu, the main screen put
// back. Every change is made in the context's settings at once (and its list
// is given a new sort order or layout); nothing is written to disk.
void SetupCommand(const CommandContext& context);

// The three screens of the menu; each returns when a key that is not one of
// its items is pressed.
void SetupGeneral(const CommandContext& context);
void SetupMacroPrinter(const CommandContext& context);
void SetupMacroEditor(const CommandContext& context);

}  // namespace quillery
