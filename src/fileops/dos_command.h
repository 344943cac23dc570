// The DOS command menu, the DOS shell and the macro editor launch.
#pragma once

namespace quillery {

// The Edit command (key E): opens the current macro in the macro editor.
void EditCommand();

// The DOS command menu (Ctrl-F1).
void DosCommandMenu();

}  // namespace quillery
