// The setup menu and its screens.
#pragma once

namespace quillery {

// The Setup command (Shift-F1): the Setup menu in a full-screen window over
// the main screen; returns when the user leaves the menu, the main screen put
// back. Every change is made in the configuration at once (and the main list
// is given a new sort order or layout); nothing is written to disk.
void SetupCommand();

// The three screens of the menu; each returns when a key that is not one of
// its items is pressed.
void SetupGeneral();
void SetupMacroPrinter();
void SetupMacroEditor();

}  // namespace quillery
