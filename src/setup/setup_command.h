// The setup menu and its screens.
#pragma once

namespace quillery {

// The Setup command (Shift-F1); returns when the user leaves the Setup menu.
void SetupCommand();

}  // namespace quillery
